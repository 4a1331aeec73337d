#pragma once

#include "Control.h"

namespace orvanta::ui {

// A single-line text box. Its text changes run nothing; only receiving the focus has
// handling.
class TextBox : public Control {
  public:
    using Control::Control;
    const std::string& text() const { return text_; }
    void setText(const std::string& text) {
        if (text_ != text) {
            text_ = text;
            changed();
        }
    }
    // The keyboard focus enters the box.
    void focus() {
        if (acceptsUserInput()) {
            run(onGotFocus);
        }
    }
    Handler onGotFocus;

  private:
    std::string text_;
};

}  // namespace orvanta::ui
