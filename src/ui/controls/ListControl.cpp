#include "ListControl.h"

#include <utility>

namespace orvanta::ui {

void ListControl::appendItems(const TextList& added) {
    TextList items = items_.copy();
    items.append(added);
    items_ = TextsView(std::move(items));
    ++revision_;
    changed();
}

void ListControl::addItem(std::string_view item) {
    appendItems(TextList{item});
}

void ListControl::addItems(const TextList& items) {
    appendItems(items);
}

void ListControl::clear() {
    setItems(TextsView());
}

void ListControl::setItems(TextsView items) {
    ++revision_;
    items_ = std::move(items);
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
