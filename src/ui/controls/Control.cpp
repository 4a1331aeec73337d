#include "Control.h"

namespace orvanta::ui {

void Control::setVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        changed();
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        changed();
    }
}

void Control::changed() {
    // A watcher may add watchers (a view built lazily); iterate by index over a stable count.
    const std::size_t count = watchers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        watchers_[i]();
    }
}

bool CaptionedControl::replaceCaption(const std::string& caption) {
    if (caption_ == caption) {
        return false;
    }
    caption_ = caption;
    changed();
    return true;
}

}  // namespace orvanta::ui
