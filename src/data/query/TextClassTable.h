// The classes of distinct texts, found by their text: a flat table of class numbers, four
// bytes a slot, each class's text kept by its owner and asked for by class. A column of
// half a million rows with a few dozen values, or a hundred thousand different ones,
// costs only the slots beside the texts it holds anyway.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace orvanta {

class TextClassTable {
  public:
    // The answer of find for a text the table does not hold; never a class.
    static constexpr std::uint32_t absent = 0;

    // The class whose text, textOf(class), is `text`; absent if none.
    template <typename TextOf>
    std::uint32_t find(std::string_view text, const TextOf& textOf) const {
        if (slots_.empty()) {
            return absent;
        }
        return slots_[slotOf(text, textOf)];
    }

    // Adds `classId`, whose text textOf(classId) the table does not hold yet.
    template <typename TextOf>
    void add(std::uint32_t classId, const TextOf& textOf) {
        if ((used_ + 1) * 2 > slots_.size()) {
            grow(textOf);
        }
        slots_[slotOf(textOf(classId), textOf)] = classId;
        ++used_;
    }

  private:
    // Linear probing from the top bits of the mixed hash, which depend on all of it.
    std::size_t firstSlot(std::string_view text) const {
        const std::uint64_t mixed = std::hash<std::string_view>{}(text)*0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots_.size())));
    }
    // The slot of `text`'s class, or the free one where it would go; never full.
    template <typename TextOf>
    std::size_t slotOf(std::string_view text, const TextOf& textOf) const {
        for (std::size_t i = firstSlot(text);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == absent || textOf(slots_[i]) == text) {
                return i;
            }
        }
    }
    template <typename TextOf>
    void grow(const TextOf& textOf) {
        std::vector<std::uint32_t> old(slots_.empty() ? 16 : slots_.size() * 2, absent);
        old.swap(slots_);
        for (const std::uint32_t classId : old) {
            if (classId != absent) {
                slots_[slotOf(textOf(classId), textOf)] = classId;
            }
        }
    }

    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;
};

}  // namespace orvanta
