#pragma once

#include "selection/IMessageSink.h"

namespace torsanel {

// Every message of the program for a person goes through here: a modal box with the stop icon and
// one OK button, owned by no window, or a line on standard error when nobody is there to close a
// box (a screenshot run).
class MessageBoxSink : public IMessageSink {
  public:
    explicit MessageBoxSink(bool interactive) : interactive_(interactive) {}

    void ShowMessage(const std::string& title, const std::string& text) override;
    // How many messages were shown; a screenshot run fails when it is not 0.
    int Count() const { return count_; }

  private:
    bool interactive_;
    int count_ = 0;
};

} // namespace torsanel
