/*
 * Prints a recorded message for gtest failure output and gathers the texts of all messages while
 * checking their titles.
 */
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace torsanel::test {

std::ostream& operator<<(std::ostream& out, const RecordedMessage& message) {
    return out << message.title << ": " << message.text;
}

std::vector<std::string> RecordingSink::Texts(const std::string& title) const {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : messages) {
        // A wrong title fails the test, but its text is still returned, so the caller sees every
        // message.
        EXPECT_EQ(message.title, title) << message.text;
        texts.push_back(message.text);
    }
    return texts;
}

} // namespace torsanel::test
