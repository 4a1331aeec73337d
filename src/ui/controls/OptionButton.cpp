#include "OptionButton.h"

#include <algorithm>

namespace orvanta::ui {

OptionButton* OptionGroup::neighbour(const OptionButton& from, int step) const {
    const auto found = std::find(buttons_.begin(), buttons_.end(), &from);
    if (found == buttons_.end()) {
        return nullptr;
    }
    const std::size_t count = buttons_.size();
    auto at = static_cast<std::size_t>(found - buttons_.begin());
    // Past the disabled and hidden buttons, which a user cannot choose.
    do {
        at = (at + (step < 0 ? count - 1 : 1)) % count;
    } while (buttons_[at] != &from && !buttons_[at]->acceptsUserInput());
    return buttons_[at];
}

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
