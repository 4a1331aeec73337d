// The classes of a column's distinct values, found by their value: a flat table of class
// numbers, four bytes a slot, each class's value kept by its owner and asked for by class.
// A column of half a million rows with a few dozen values, or a hundred thousand different
// ones, costs only the slots beside the values it holds anyway, and no node or pointer a
// value as a map of nodes would. Every class lookup of the engine goes through one: a
// column's distinct texts, their folded forms, a number column's values.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace orvanta {

// Keys as EqualityIndex compares them: texts bytewise, numbers by value (0 and -0 alike;
// NaN never reaches a table).
struct ValueKeyHash {
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
    std::size_t operator()(double number) const {
        return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number));
    }
};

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
    // Linear probing from the key's hash, mixed so that numbers close together spread. The
    // top bits of the product are taken: each depends on every bit of the hash, while the
    // low bits of a whole number's double are all zero and would crowd a few slots.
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
