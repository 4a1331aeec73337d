/*
 * Keeps an option group to one selection, changing the buttons' values before the chosen one's
 * handler runs.
 */
#include "OptionButton.h"

namespace orvanta::ui {

void OptionButton::setValue(bool value) {
    if (value_ == value) {
        return;
    }
    if (value) {
        for (OptionButton* other : group_.buttons()) {
            if (other != this) {
                other->assign(false);
            }
        }
    }
    // Comes after the clearing, so that watchers don't see two buttons selected.
    assign(value);
    if (value) {
        run(onClick);
    }
}

void OptionButton::assign(bool value) {
    if (value_ != value) {
        value_ = value;
        changed();
    }
}

}  // namespace orvanta::ui
