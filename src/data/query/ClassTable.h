// The classes of a column's distinct values, found by their value: a flat table of class
// numbers, four bytes a slot, each class's value kept by its owner and asked for by class.
// A column of half a million rows with a few dozen values, or a hundred thousand different
// ones, costs only the slots beside the values it holds anyway.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ValueClassMap.h"

namespace orvanta {

template <typename Key>
class ClassTable {
  public:
    // The answer of find for a value the table does not hold; never a class.
    static constexpr std::uint32_t absent = 0;

    // The class whose value, valueOf(class), equals `key`; absent if none.
    template <typename ValueOf>
    std::uint32_t find(Key key, const ValueOf& valueOf) const {
        if (slots_.empty()) {
            return absent;
        }
        return slots_[slotOf(key, valueOf)];
    }

    // Adds `classId`, whose value valueOf(classId) the table does not hold yet.
    template <typename ValueOf>
    void add(std::uint32_t classId, const ValueOf& valueOf) {
        if ((used_ + 1) * 2 > slots_.size()) {
            grow(valueOf);
        }
        slots_[slotOf(valueOf(classId), valueOf)] = classId;
        ++used_;
    }

  private:
    // Linear probing from the top bits of the mixed hash, which depend on all of it.
    std::size_t firstSlot(Key key) const {
        const std::uint64_t mixed = ValueKeyHash{}(key)*0x9E3779B97F4A7C15ull;
        return mixed >> (64 - std::countr_zero(slots_.size()));
    }
    // The slot of `key`'s class, or the free one where it would go; never full.
    template <typename ValueOf>
    std::size_t slotOf(Key key, const ValueOf& valueOf) const {
        for (std::size_t i = firstSlot(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == absent || valueOf(slots_[i]) == key) {
                return i;
            }
        }
    }
    template <typename ValueOf>
    void grow(const ValueOf& valueOf) {
        std::vector<std::uint32_t> old(slots_.empty() ? 16 : slots_.size() * 2, absent);
        old.swap(slots_);
        for (const std::uint32_t classId : old) {
            if (classId != absent) {
                slots_[slotOf(valueOf(classId), valueOf)] = classId;
            }
        }
    }

    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;
};

}  // namespace orvanta
