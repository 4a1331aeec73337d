#pragma once

#include <vector>

#include "Control.h"

namespace orvanta::ui {

class OptionButton;

// The option buttons of one container: selecting one clears the others. Buttons are added
// in the order they stand in from top to bottom.
class OptionGroup {
  public:
    void add(OptionButton& button) { buttons_.push_back(&button); }
    const std::vector<OptionButton*>& buttons() const { return buttons_; }
    // The nearest button below `from` (`step` 1) or above it (`step` -1) that takes a user's
    // choice, going round from the last button to the first and back; `from` itself when no
    // other one does, and null when `from` is not in the group.
    OptionButton* neighbour(const OptionButton& from, int step) const;

  private:
    std::vector<OptionButton*> buttons_;
};

class OptionButton : public CaptionedControl {
  public:
    OptionButton(std::string name, std::string caption, OptionGroup& group)
        : CaptionedControl(std::move(name), std::move(caption)), group_(group) {
        group_.add(*this);
    }
    bool value() const { return value_; }
    // Selecting clears the group's other buttons (their handlers do not run) and then
    // runs this button's click handler; clearing runs nothing.
    void setValue(bool value);
    // The user's click: selects the button.
    void click() {
        if (acceptsUserInput()) {
            setValue(true);
        }
    }
    Handler onClick;

  private:
    void assign(bool value);

    OptionGroup& group_;
    bool value_ = false;
};

// A check box holding 0 (clear) or 1 (checked).
class CheckBox : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    int value() const { return value_; }
    // Runs the click handler when the value changes.
    void setValue(int value) {
        if (value_ != value) {
            value_ = value;
            changed();
            run(onClick);
        }
    }
    // The user's click toggles the box.
    void click() {
        if (acceptsUserInput()) {
            setValue(value_ == 0 ? 1 : 0);
        }
    }
    Handler onClick;

  private:
    int value_ = 0;
};

}  // namespace orvanta::ui
