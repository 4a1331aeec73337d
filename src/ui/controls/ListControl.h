#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Control.h"
#include "data/TextList.h"
#include "data/TextsView.h"

namespace orvanta::ui {

// The items and selected index shared by list boxes and combo boxes. Indexes count
// from 0; -1 means no item.
class ListControl : public Control {
  public:
    using Control::Control;
    const TextsView& items() const { return items_; }
    int listCount() const { return static_cast<int>(items().size()); }
    // Item `row`, which must exist.
    std::string_view item(int row) const { return items()[static_cast<std::size_t>(row)]; }
    // Counts the changes of the items (not of the index): a view that saw this revision
    // shows the items as they are.
    std::uint64_t revision() const { return revision_; }
    int index() const { return index_; }

    void addItem(std::string_view item);
    // Appends many items as one change, so that a view mirrors a long list once.
    void addItems(const TextList& items);
    // Removes every item; the index becomes -1 without running the handler.
    void clear();
    // Replaces every item by `items`, as clear and then addItems would but as one change,
    // and shares them with whoever else holds them.
    void setItems(TextsView items);
    // Runs the click handler when the index changes to another valid value; assigning the
    // index the list already holds runs nothing.
    void setIndex(int index);
    // The user picks item `index`. A user's choice always runs the click handler, even of
    // the item already chosen: choosing it again is how the user asks for it anew.
    void select(int index);
    Handler onClick;

  protected:
    virtual void indexChanged() {}
    int index_ = -1;

  private:
    // The items may be shared with whoever handed them over (a search's result columns),
    // so a change makes new items: a copy of them with `added` after them.
    void appendItems(const TextList& added);

    TextsView items_;
    std::uint64_t revision_ = 0;
};

using ListBox = ListControl;

// A drop-down combo box: its text shows the chosen item, or what the user typed into
// its field (which chooses no item and runs nothing).
class ComboBox : public ListControl {
  public:
    ComboBox(std::string name, bool locked) : ListControl(std::move(name)), locked_(locked) {}
    bool locked() const { return locked_; }
    const std::string& text() const { return text_; }
    // The user types into the field.
    void typeText(const std::string& text);

  private:
    void indexChanged() override;

    bool locked_;
    std::string text_;
};

}  // namespace orvanta::ui
