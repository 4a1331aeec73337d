/*
 * Keeps a list of texts in one of two states, told apart by whether viewedRows_ is set. Held texts
 * lie in characters_ and are cut apart by ends_; a view leaves both empty and reads through its
 * column. Whatever adds texts first calls ownTexts, then makeRoom before characters_ grows, so
 * that casting an offset to 32 bits loses nothing.
 */
#include "TextList.h"

#include <algorithm>
#include <limits>
#include <new>

#include "Table.h"

namespace orvanta {

TextList::TextList(std::initializer_list<std::string_view> texts) {
    reserve(texts.size());
    for (std::string_view text : texts) {
        push_back(text);
    }
}

TextList TextList::viewOf(std::shared_ptr<const ColumnData> column,
                          std::shared_ptr<const std::vector<std::uint32_t>> rows) {
    TextList view;
    view.viewedColumn_ = std::move(column);
    view.viewedRows_ = std::move(rows);
    return view;
}

std::string_view TextList::operator[](std::size_t index) const {
    if (viewedRows_) {
        return viewedColumn_->text((*viewedRows_)[index]);
    }
    // Held "ab" and "cde" give ends_ 2 and 5, so text 1 begins at 2 and takes 3 characters.
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(characters_).substr(begin, ends_[index] - begin);
}

std::size_t TextList::characterCount() const {
    if (!viewedRows_) {
        return characters_.size();
    }
    std::size_t characters = 0;
    for (const std::string_view text : *this) {
        characters += text.size();
    }
    return characters;
}

bool operator==(const TextList& a, const TextList& b) {
    if (!a.isView() && !b.isView()) {
        // The characters alone do not settle it: "ab", "c" and "a", "bc" both hold "abc", but
        // their ends are 2, 3 and 1, 3.
        return a.ends_ == b.ends_ && a.characters_ == b.characters_;
    }
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The copy is made as the list's own would have been, one text after another: a list of
// more than 4 GiB of text does not fit either way.
void TextList::ownTexts() {
    if (!viewedRows_) {
        return;
    }
    // The exchange leaves this list empty and no longer a view, so the ownTexts calls inside
    // reserve and push_back return at once instead of recursing.
    const TextList view = std::exchange(*this, TextList());
    reserve(view.size(), view.characterCount());
    for (const std::string_view text : view) {
        push_back(text);
    }
}

void TextList::reserve(std::size_t texts, std::size_t characters) {
    ownTexts();
    ends_.reserve(texts);
    characters_.reserve(characters);
}

void TextList::push_back(std::string_view text) {
    ownTexts();
    makeRoom(text.size());
    characters_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(characters_.size()));
}

void TextList::pushJoined(std::string_view first, char separator, std::string_view second) {
    ownTexts();
    makeRoom(first.size() + 1 + second.size());
    characters_.append(first);
    characters_.push_back(separator);
    characters_.append(second);
    ends_.push_back(static_cast<std::uint32_t>(characters_.size()));
}

void TextList::makeRoom(std::size_t characters) {
    // Subtracting from the limit cannot wrap as a sum could. With 4294967290 characters held, 5
    // more fit and 6 throw.
    if (characters > std::numeric_limits<std::uint32_t>::max() - characters_.size()) {
        throw std::bad_alloc();
    }
}

void TextList::append(const TextList& other) {
    if (other.isView()) {
        // `other` may be this very list, which stops being a view below.
        const TextList texts = viewOf(other.viewedColumn_, other.viewedRows_);
        ownTexts();
        reserve(size() + texts.size(), characters_.size() + texts.characterCount());
        for (const std::string_view text : texts) {
            push_back(text);
        }
        return;
    }
    ownTexts();
    const std::size_t base = characters_.size();
    makeRoom(other.characters_.size());
    // `other` may be this very list: its texts are counted before any is added.
    const std::size_t count = other.ends_.size();
    ends_.reserve(ends_.size() + count);
    characters_.append(other.characters_);
    for (std::size_t i = 0; i < count; ++i) {
        // Offsets of `other` count from its own start: ends 1 and 3 added after 5 characters
        // become 6 and 8.
        ends_.push_back(static_cast<std::uint32_t>(base + other.ends_[i]));
    }
}

std::span<char> TextList::appendUnwritten(std::span<const std::uint32_t> lengths) {
    std::size_t total = 0;
    for (const std::uint32_t length : lengths) {
        total += length;
    }
    ownTexts();
    makeRoom(total);
    const std::size_t start = characters_.size();
    // Reserved before the characters grow, so that no push_back below can fail and leave
    // characters without offsets.
    ends_.reserve(ends_.size() + lengths.size());
    characters_.resize(start + total);
    std::size_t end = start;
    for (const std::uint32_t length : lengths) {
        // From a start of 5, lengths 3, 0 and 2 give ends 8, 8 and 10.
        end += length;
        ends_.push_back(static_cast<std::uint32_t>(end));
    }
    return std::span<char>(characters_).subspan(start, total);
}

void TextList::clear() {
    // Dropping the view directly spares copying texts that are about to go.
    viewedColumn_.reset();
    viewedRows_.reset();
    characters_.clear();
    ends_.clear();
}

}  // namespace orvanta
