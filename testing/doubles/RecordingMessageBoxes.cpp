/*
 * Stores each box and answers at once, so that code which asks the user runs on without one.
 */
#include "RecordingMessageBoxes.h"

namespace orvanta::testing {

MessageAnswer RecordingMessageBoxes::show(const std::string& title, const std::string& text,
                                          MessageButtons buttons, MessageIcon icon) {
    messages_.push_back({title, text, buttons, icon});
    // A box with OK alone takes nothing from the queue: an answer queued earlier waits for the
    // next question.
    if (buttons != MessageButtons::OkCancel || answers_.empty()) {
        return MessageAnswer::Ok;
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void PrintTo(const RecordedMessage& message, std::ostream* out) {
    *out << "{\"" << message.title << "\", \"" << message.text << "\"}";
}

std::vector<RecordedMessage> RecordingMessageBoxes::takeMessages() {
    std::vector<RecordedMessage> taken;
    // The swap empties messages_ without copying.
    taken.swap(messages_);
    return taken;
}

}  // namespace orvanta::testing
