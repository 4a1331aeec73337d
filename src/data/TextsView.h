// Texts read where others keep them, and that no one changes any more: a list handed over
// whole, or a decoded text column at chosen rows. A search's result then costs its row
// numbers, shared by its columns, not a copy of its texts. A copy of a view shares them;
// nothing can be added to a view, and a list made of one (copy) holds texts of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "IndexedTextIterator.h"
#include "Table.h"
#include "TextList.h"

namespace orvanta {

class TextsView {
  public:
    using const_iterator = IndexedTextIterator<TextsView>;
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = const_iterator;

    // No texts.
    TextsView() = default;
    // The texts of `list`, which the view keeps as they are.
    explicit TextsView(TextList list);
    // The texts of `column`, a text column, at `rows` in their order ("" for a null). The
    // view keeps both alive, and with them whatever keeps their memory (an aliasing
    // pointer may keep the column's table); every row must lie within the column.
    TextsView(std::shared_ptr<const ColumnData> column,
              std::shared_ptr<const std::vector<std::uint32_t>> rows);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Text `index`, which must exist; valid as long as the view or a copy of it.
    std::string_view operator[](std::size_t index) const {
        return rows_ ? column_->text((*rows_)[index]) : (*list_)[index];
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // The characters of every text together.
    std::size_t characterCount() const;
    // A list of its own holding the same texts.
    TextList copy() const;

    // Equal texts in the same order, wherever they lie.
    friend bool operator==(const TextsView& a, const TextsView& b);

  private:
    // A list's texts, or a column's and its rows; all three null for no texts.
    std::shared_ptr<const TextList> list_;
    std::shared_ptr<const ColumnData> column_;
    std::shared_ptr<const std::vector<std::uint32_t>> rows_;
};

}  // namespace orvanta
