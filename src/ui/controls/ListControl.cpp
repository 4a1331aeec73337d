#include "ListControl.h"

#include <iterator>
#include <utility>

namespace orvanta::ui {

std::vector<std::string>& ListControl::ownItems() {
    ++revision_;
    if (shared_) {
        own_ = *shared_;
        shared_.reset();
    }
    return own_;
}

void ListControl::addItem(const std::string& item) {
    ownItems().push_back(item);
    changed();
}

void ListControl::addItems(std::vector<std::string> items) {
    std::vector<std::string>& own = ownItems();
    if (own.empty()) {
        own = std::move(items);
    } else {
        own.insert(own.end(), std::make_move_iterator(items.begin()),
                   std::make_move_iterator(items.end()));
    }
    changed();
}

void ListControl::clear() {
    ++revision_;
    shared_.reset();
    own_.clear();
    index_ = -1;
    indexChanged();
    changed();
}

void ListControl::setItems(std::shared_ptr<const std::vector<std::string>> items) {
    ++revision_;
    own_.clear();
    shared_ = std::move(items);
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
    text_ = index_ >= 0 ? items()[index_] : std::string();
}

}  // namespace orvanta::ui
