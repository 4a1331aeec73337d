/*
 * Turns the values of a column into small integers that sort as the values do. Texts become
 * collation keys, one per distinct text, which are sorted and numbered, and each row then takes
 * the number of its class. Numbers are sorted directly by row position, with nulls set aside
 * beforehand. Both paths raise rankCount_ from 1 at each new value, which leaves rank 0 to nulls.
 */
#include "SortRanks.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>

#include "data/EngineError.h"
#include "data/text/Utf8.h"

namespace orvanta {
namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Opened once for the whole program: the collation rules do not change while it runs.
const UCollator& spanishCollator() {
    // A failed opening is kept as null, so it is not tried again and each later call throws.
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

void setUtf16(std::u16string& out, std::string_view text) {
    out.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {  // most characters of a directory, taken without decoding
            out.push_back(byte);
            ++position;
            continue;
        }
        const char32_t c = decodeUtf8(text, position);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Characters beyond 0xFFFF take two units: U+1F600 leaves 0xF600 after the
            // subtraction, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
}

// The collation keys of a column's rows, end to end in one buffer: comparing two keys
// bytewise gives the collator's order. One buffer instead of a string a row spares a
// table of a hundred thousand rows as many allocations.
class SortKeys {
  public:
    explicit SortKeys(std::size_t rows) { ends_.reserve(rows); }

    void append(const UCollator& collator, std::string_view text) {
        setUtf16(utf16_, text);
        const auto length = static_cast<int32_t>(std::min<std::size_t>(utf16_.size(), INT32_MAX));
        const std::size_t start = bytes_.size();
        std::size_t room = utf16_.size() * 2 + 16;
        // ucol_getSortKey returns the full length of the key even when the buffer is too small, so
        // a first guess that falls short is followed by one retry with the exact size. A text of 5
        // units starts with 26 bytes.
        for (;;) {
            bytes_.resize(start + room);
            const int32_t needed = ucol_getSortKey(
                &collator, reinterpret_cast<const UChar*>(utf16_.data()), length,
                reinterpret_cast<uint8_t*>(bytes_.data() + start), static_cast<int32_t>(room));
            if (needed <= static_cast<int32_t>(room)) {
                // The final zero byte is left out.
                bytes_.resize(start + (needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0));
                break;
            }
            room = static_cast<std::size_t>(needed);
        }
        ends_.push_back(bytes_.size());
    }

    // A key starts where the previous one ends: with ends 0, 4 and 9, key 2 is the bytes 4 to 8.
    // The view points into the buffer, so it holds only until the next append.
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }

  private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
    std::u16string utf16_;  // the text being keyed
};

std::vector<std::uint32_t> everyRow(std::size_t rows) {
    std::vector<std::uint32_t> numbers(rows);
    std::iota(numbers.begin(), numbers.end(), 0u);
    return numbers;
}

// Puts NaN after every number and ties it with itself. A plain < would make NaN tie with
// everything, which breaks the strict weak ordering std::sort requires.
bool numberBefore(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return !std::isnan(a) && std::isnan(b);
    }
    return a < b;
}

}  // namespace

SortRanks::SortRanks(const DistinctTexts& distinct) : ranks_(distinct.rowCount()) {
    rankTexts(distinct);
}

SortRanks::SortRanks(const ColumnData& column, std::size_t rows)
    : SortRanks(column, everyRow(rows)) {}

// Ranks are stored by position in rowNumbers, not by table row: for rows 40 and 7, rankOfRow(1) is
// the rank of row 7.
SortRanks::SortRanks(const ColumnData& column, std::span<const std::uint32_t> rowNumbers)
    : ranks_(rowNumbers.size()) {
    if (column.type() == ColumnType::Text) {
        rankTexts(DistinctTexts(column, rowNumbers));
        return;
    }
    std::vector<std::uint32_t> valued;
    for (std::size_t i = 0; i < rowNumbers.size(); ++i) {
        if (!column.isNull(rowNumbers[i])) {
            valued.push_back(static_cast<std::uint32_t>(i));
        }
    }
    rankNumbers(column, rowNumbers, valued);
}

// Equal texts have equal keys, so the ranks are those of keying every row.
void SortRanks::rankTexts(const DistinctTexts& distinct) {
    const UCollator& collator = spanishCollator();
    SortKeys keys(distinct.classCount());
    // The empty key fills slot 0 so that a class id is also its index in keys.
    keys.append(collator, {});  // nullClass's, never compared
    for (std::uint32_t classId = 1; classId < distinct.classCount(); ++classId) {
        keys.append(collator, distinct.classText(classId));
    }
    std::vector<std::uint32_t> byKey(distinct.classCount() - std::size_t{1});
    std::iota(byKey.begin(), byKey.end(), 1u);
    // string_view compares chars as unsigned bytes, as collation keys need. Classes with equal
    // keys may land in either order, since they get the same rank below.
    std::sort(byKey.begin(), byKey.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    // Class 0 is left out of byKey and so keeps rank 0. If classes 2 and 3 share a key and class 1
    // sorts after them, they get rank 1, class 1 gets rank 2, and rankCount_ ends at 3.
    std::vector<std::uint32_t> rankOfClass(distinct.classCount(), 0);
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i == 0 || keys[byKey[i - 1]] != keys[byKey[i]]) {
            ++rankCount_;
        }
        rankOfClass[byKey[i]] = rankCount_ - 1;
    }
    for (std::size_t row = 0; row < distinct.rowCount(); ++row) {
        ranks_.set(row, rankOfClass[distinct.classOfRow(row)]);
    }
}

void SortRanks::rankNumbers(const ColumnData& column, std::span<const std::uint32_t> rowNumbers,
                            std::vector<std::uint32_t>& positions) {
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        return numberBefore(column.number(rowNumbers[a]), column.number(rowNumbers[b]));
    };
    std::sort(positions.begin(), positions.end(), before);
    // Two rows tie when neither comes before the other, so the ties match the sort exactly,
    // including NaN with NaN and 0 with -0.
    assignInOrder(positions,
                  [&](std::uint32_t a, std::uint32_t b) { return !before(a, b) && !before(b, a); });
}

// Needs equal values side by side, hence the sort beforehand. Sorted values 3, 3, 7 get ranks 1,
// 1, 2; with no rows rankCount_ stays 1.
template <typename Same>
void SortRanks::assignInOrder(const std::vector<std::uint32_t>& sortedRows, Same same) {
    for (std::size_t i = 0; i < sortedRows.size(); ++i) {
        if (i == 0 || !same(sortedRows[i - 1], sortedRows[i])) {
            ++rankCount_;
        }
        ranks_.set(sortedRows[i], rankCount_ - 1);
    }
}

}  // namespace orvanta
