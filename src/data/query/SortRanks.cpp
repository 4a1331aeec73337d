#include "SortRanks.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>

#include "Utf8.h"
#include "data/EngineError.h"

namespace orvanta {
namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Opened once for the whole program: the collation rules do not change while it runs.
const UCollator& spanishCollator() {
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open("es", &status);
        return std::unique_ptr<UCollator, CollatorCloser>(U_SUCCESS(status) ? opened : nullptr);
    }();
    if (!collator) {
        throw EngineError(
            "No se puede ordenar el resultado: falta la ordenación alfabética española.");
    }
    return *collator;
}

std::u16string utf16Of(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t c = decodeUtf8(text, position);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

// The collation key of a text: comparing keys bytewise gives the collator's order.
std::string sortKeyOf(const UCollator& collator, std::string_view text) {
    const std::u16string utf16 = utf16Of(text);
    const auto length = static_cast<int32_t>(std::min<std::size_t>(utf16.size(), INT32_MAX));
    std::string key(utf16.size() * 2 + 16, '\0');
    for (;;) {
        const int32_t needed = ucol_getSortKey(
            &collator, reinterpret_cast<const UChar*>(utf16.data()), length,
            reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        if (needed <= static_cast<int32_t>(key.size())) {
            key.resize(needed > 0 ? static_cast<std::size_t>(needed) - 1
                                  : 0);  // drop the final zero byte
            return key;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}

std::vector<std::uint32_t> everyRow(std::size_t rows) {
    std::vector<std::uint32_t> numbers(rows);
    std::iota(numbers.begin(), numbers.end(), 0u);
    return numbers;
}

bool numberBefore(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return !std::isnan(a) && std::isnan(b);
    }
    return a < b;
}

}  // namespace

SortRanks::SortRanks(const ColumnData& column, std::size_t rows)
    : SortRanks(column, everyRow(rows)) {}

SortRanks::SortRanks(const ColumnData& column, std::span<const std::uint32_t> rowNumbers)
    : ranks_(rowNumbers.size(), 0) {
    std::vector<std::uint32_t> valued;
    for (std::size_t i = 0; i < rowNumbers.size(); ++i) {
        if (!column.isNull(rowNumbers[i])) {
            valued.push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (column.type() == ColumnType::Text) {
        rankTexts(column, rowNumbers, valued);
    } else {
        rankNumbers(column, rowNumbers, valued);
    }
}

void SortRanks::rankTexts(const ColumnData& column, std::span<const std::uint32_t> rowNumbers,
                          std::vector<std::uint32_t>& positions) {
    const UCollator& collator = spanishCollator();
    std::vector<std::string> keys(rowNumbers.size());
    for (std::uint32_t i : positions) {
        keys[i] = sortKeyOf(collator, column.text(rowNumbers[i]));
    }
    std::sort(positions.begin(), positions.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    assignInOrder(positions, [&](std::uint32_t a, std::uint32_t b) { return keys[a] == keys[b]; });
}

void SortRanks::rankNumbers(const ColumnData& column, std::span<const std::uint32_t> rowNumbers,
                            std::vector<std::uint32_t>& positions) {
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        return numberBefore(column.number(rowNumbers[a]), column.number(rowNumbers[b]));
    };
    std::sort(positions.begin(), positions.end(), before);
    assignInOrder(positions,
                  [&](std::uint32_t a, std::uint32_t b) { return !before(a, b) && !before(b, a); });
}

template <typename Same>
void SortRanks::assignInOrder(const std::vector<std::uint32_t>& sortedRows, Same same) {
    for (std::size_t i = 0; i < sortedRows.size(); ++i) {
        if (i == 0 || !same(sortedRows[i - 1], sortedRows[i])) {
            ++rankCount_;
        }
        ranks_[sortedRows[i]] = rankCount_ - 1;
    }
}

}  // namespace orvanta
