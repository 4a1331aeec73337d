#include "TextList.h"

namespace orvanta {

TextList::TextList(std::initializer_list<std::string_view> texts) {
    reserve(texts.size());
    for (std::string_view text : texts) {
        push_back(text);
    }
}

std::string_view TextList::operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(characters_).substr(begin, ends_[index] - begin);
}

void TextList::push_back(std::string_view text) {
    characters_.append(text);
    ends_.push_back(characters_.size());
}

void TextList::pushJoined(std::string_view first, char separator, std::string_view second) {
    characters_.append(first);
    characters_.push_back(separator);
    characters_.append(second);
    ends_.push_back(characters_.size());
}

void TextList::append(const TextList& other) {
    const std::size_t base = characters_.size();
    characters_.append(other.characters_);
    ends_.reserve(ends_.size() + other.ends_.size());
    for (const std::size_t end : other.ends_) {
        ends_.push_back(base + end);
    }
}

void TextList::clear() {
    characters_.clear();
    ends_.clear();
}

}  // namespace orvanta
