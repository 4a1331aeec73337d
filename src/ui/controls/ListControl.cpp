/*
 * Holds a list's rows either as its own or as a list shared with others, which is copied only when
 * rows are added. A new index first updates the combo's text, then reaches the watchers, and last
 * runs the click handler.
 */
#include "ListControl.h"

#include <utility>

namespace orvanta::ui {

TextList& ListControl::ownItems() {
    ++revision_;
    if (shared_) {
        // Copied before the reset, which may free the shared list.
        own_ = *shared_;
        shared_.reset();
    }
    return own_;
}

void ListControl::addItem(std::string_view item) {
    ownItems().push_back(item);
    changed();
}

void ListControl::addItems(const TextList& items) {
    ownItems().append(items);
    changed();
}

void ListControl::clear() {
    setItems(nullptr);
}

void ListControl::setItems(std::shared_ptr<const TextList> items) {
    ++revision_;
    own_.clear();
    shared_ = std::move(items);
    // Set before the watchers run, so that they find no index past the new rows.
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
    // Read again because a watcher may have emptied the list meanwhile.
    if (index_ != -1) {
        run(onClick);
    }
}

void ListControl::select(int index) {
    if (!acceptsUserInput() || index < 0 || index >= listCount()) {
        return;
    }
    if (index == index_) {
        run(onClick);
    } else {
        setIndex(index);
    }
}

void ComboBox::typeText(const std::string& text) {
    if (locked_ || !acceptsUserInput()) {
        return;
    }
    // Set directly: setIndex(-1) would run indexChanged and the handlers' watchers an extra time.
    index_ = -1;
    text_ = text;
    changed();
}

void ComboBox::indexChanged() {
    text_ = index_ >= 0 ? std::string(item(index_)) : std::string();
}

}  // namespace orvanta::ui
