/*
 * Reads a view from one of its two sources: `rows_` decides, and without it the list answers, or
 * nothing where that is null too.
 */
#include "TextsView.h"

#include <algorithm>
#include <utility>

namespace orvanta {

TextsView::TextsView(TextList list) : list_(std::make_shared<const TextList>(std::move(list))) {}

TextsView::TextsView(std::shared_ptr<const ColumnData> column,
                     std::shared_ptr<const std::vector<std::uint32_t>> rows)
    : column_(std::move(column)), rows_(std::move(rows)) {}

std::size_t TextsView::size() const {
    if (rows_) {
        return rows_->size();
    }
    return list_ ? list_->size() : 0;
}

std::size_t TextsView::characterCount() const {
    if (!rows_) {
        return list_ ? list_->characterCount() : 0;
    }
    // The rows carry no total, so each text is read; a row listed twice counts twice.
    std::size_t characters = 0;
    for (const std::string_view text : *this) {
        characters += text.size();
    }
    return characters;
}

// Made as any list is, one text after another: more than 4 GiB of text does not fit.
TextList TextsView::copy() const {
    if (!rows_) {
        return list_ ? *list_ : TextList();
    }
    TextList texts;
    // One walk over the rows for the total lets the second append without reallocating.
    texts.reserve(size(), characterCount());
    for (const std::string_view text : *this) {
        texts.push_back(text);
    }
    return texts;
}

bool operator==(const TextsView& a, const TextsView& b) {
    // Given both ends, std::equal finds views of different lengths unequal instead of reading past
    // the shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace orvanta
