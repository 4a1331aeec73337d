#pragma once

#include "Control.h"

namespace orvanta::ui {

class Label : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    // Runs onChange when the caption actually changes.
    void setCaption(const std::string& caption) {
        if (replaceCaption(caption)) {
            run(onChange);
        }
    }
    Handler onChange;
};

// A push button. Its caption never changes; click() is the user's press.
class CommandButton : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    void click() {
        if (acceptsUserInput()) {
            run(onClick);
        }
    }
    Handler onClick;
};

// A borderless panel that holds other controls; it has no state of its own beyond
// visibility.
class Panel : public Control {
  public:
    using Control::Control;
};

}  // namespace orvanta::ui
