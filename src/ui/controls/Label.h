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

// A push button. Its caption never changes; click() is the user's press. Its tooltip, empty
// for none, can say why the button is disabled.
class CommandButton : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    void click() {
        if (acceptsUserInput()) {
            run(onClick);
        }
    }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const std::string& toolTip) {
        if (toolTip_ != toolTip) {
            toolTip_ = toolTip;
            changed();
        }
    }
    Handler onClick;

  private:
    std::string toolTip_;
};

// A borderless panel that holds other controls; it has no state of its own beyond
// visibility.
class Panel : public Control {
  public:
    using Control::Control;
};

}  // namespace orvanta::ui
