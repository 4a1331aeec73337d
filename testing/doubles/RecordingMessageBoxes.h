// Message boxes that nobody sees: each one is recorded, and a question takes the next
// answer queued for it (OK when none is queued).
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "data/MessageBoxes.h"

namespace orvanta::testing {

struct RecordedMessage {
    std::string title;
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// Readable test failures: a message box as GoogleTest shows it.
void PrintTo(const RecordedMessage& message, std::ostream* out);

class RecordingMessageBoxes : public MessageBoxes {
  public:
    MessageAnswer show(const std::string& title, const std::string& text, MessageButtons buttons,
                       MessageIcon icon) override;

    // The answer to the next box with OK and Cancel.
    void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    // The boxes shown since the last call, oldest first.
    std::vector<RecordedMessage> takeMessages();

  private:
    std::deque<MessageAnswer> answers_;
    std::vector<RecordedMessage> messages_;
};

}  // namespace orvanta::testing
