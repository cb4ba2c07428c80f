#pragma once

#include <string>

namespace torsanel {

// Where messages for the user go: the application shows each in a modal box and returns when it is
// closed; tests and tools record them.
class IMessageSink {
  public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
};

} // namespace torsanel
