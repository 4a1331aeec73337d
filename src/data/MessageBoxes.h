// Modal message boxes as the program uses them. The desktop shows real boxes; tests
// and the scenario driver answer them.
#pragma once

#include <string>

namespace orvanta {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Question, Information };
enum class MessageAnswer { Ok, Cancel };

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows the box and waits until the user closes it. `text` is UTF-8 and may hold
    // bare carriage returns and CR LF pairs, shown as line breaks.
    virtual MessageAnswer show(const std::string& title, const std::string& text,
                               MessageButtons buttons, MessageIcon icon) = 0;
};

}  // namespace orvanta
