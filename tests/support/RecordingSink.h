#pragma once

#include "selection/IMessageSink.h"

#include <ostream>
#include <string>
#include <vector>

namespace torsanel::test {

struct RecordedMessage {
    std::string title;
    std::string text;

    bool operator==(const RecordedMessage&) const = default;
};
// "title: text", as a failing test shows it.
std::ostream& operator<<(std::ostream& out, const RecordedMessage& message);

// Keeps every message instead of showing it.
class RecordingSink : public IMessageSink {
  public:
    void ShowMessage(const std::string& title, const std::string& text) override {
        messages.push_back({title, text});
    }
    // The texts, each checked to carry title.
    std::vector<std::string> Texts(const std::string& title) const;

    std::vector<RecordedMessage> messages;
};

} // namespace torsanel::test
