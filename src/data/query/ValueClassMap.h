// The class of each distinct value of a column, in one flat table: a column of a hundred
// thousand rows holds nearly as many values, and a map of nodes allocates and chases a
// pointer for each.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace orvanta {

// Keys as EqualityIndex compares them: folded texts bytewise, numbers by value (0 and -0
// alike; NaN never reaches the map).
struct ValueKeyHash {
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
    std::size_t operator()(double number) const {
        return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number));
    }
};

template <typename Key>
class ValueClassMap {
  public:
    // The answer of find for a key the map does not hold; never a key's class.
    static constexpr std::uint32_t absent = 0;

    // The class of `key`: the one it was given, or else `nextClass`, which then counts up.
    std::uint32_t classOf(Key key, std::uint32_t& nextClass) {
        if ((used_ + 1) * 2 > slots_.size()) {
            grow();
        }
        Slot& slot = slotOf(key);
        if (slot.classId == absent) {
            slot = {key, nextClass++};
            ++used_;
        }
        return slot.classId;
    }

    std::uint32_t find(Key key) const { return slots_.empty() ? absent : slotOf(key).classId; }

  private:
    struct Slot {
        Key key{};
        std::uint32_t classId = absent;
    };

    // Linear probing from the key's hash, mixed so that numbers close together spread. The
    // top bits of the product are taken: each depends on every bit of the hash, while the
    // low bits of a whole number's double are all zero and would crowd a few slots.
    std::size_t firstSlot(Key key) const {
        const std::uint64_t mixed = ValueKeyHash{}(key)*0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots_.size())));
    }
    // The key's slot, or the free one where it would go; the table is never full.
    Slot& slotOf(Key key) {
        return const_cast<Slot&>(static_cast<const ValueClassMap&>(*this).slotOf(key));
    }
    const Slot& slotOf(Key key) const {
        for (std::size_t i = firstSlot(key);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.classId == absent || slot.key == key) {
                return slot;
            }
        }
    }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.classId != absent) {
                slotOf(slot.key) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace orvanta
