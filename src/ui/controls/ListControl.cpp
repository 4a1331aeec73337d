#include "ListControl.h"

#include <iterator>
#include <utility>

namespace orvanta::ui {

void ListControl::addItem(const std::string& item) {
    items_.push_back(item);
    changed();
}

void ListControl::addItems(std::vector<std::string> items) {
    if (items_.empty()) {
        items_ = std::move(items);
    } else {
        items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
    }
    changed();
}

void ListControl::clear() {
    items_.clear();
    index_ = -1;
    indexChanged();
    changed();
}

void ListControl::setIndex(int index) {
    if (index == index_ || index < -1 || index >= listCount()) {
        return;
    }
    index_ = index;
    indexChanged();
    changed();
    if (index_ != -1) {
        run(onClick);
    }
}

void ComboBox::typeText(const std::string& text) {
    if (locked_ || !acceptsUserInput()) {
        return;
    }
    index_ = -1;
    text_ = text;
    changed();
}

void ComboBox::indexChanged() {
    text_ = index_ >= 0 ? items_[index_] : std::string();
}

}  // namespace orvanta::ui
