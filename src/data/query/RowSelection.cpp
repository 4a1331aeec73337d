/*
 * Sorts a query's conditions into those for one table and those joining two, then collects the
 * rows that meet them. A single table needs only its filter. For two, Join filters each side and
 * either probes an index through an equality between columns or, without one, tries every pair of
 * passing rows. Both ways end in keep, which tests the remaining joining conditions and limits the
 * result. A pair holds the first table's row first, whichever side drives.
 */
#include "RowSelection.h"

#include <algorithm>
#include <array>
#include <optional>

#include "QueryErrors.h"
#include "TableFilter.h"

namespace orvanta {
namespace {

// Past these, a join is almost surely a mistake in the query, and going on would only
// exhaust the memory or the user's patience.
constexpr std::size_t maxJoinedRows = 1'000'000;
// Limits the pairs crossAll may try, checked before it starts; maxJoinedRows limits the pairs
// kept.
constexpr std::size_t maxJoinTests = 20'000'000;

using RowPair = std::array<std::uint32_t, 2>;

// Holds pointers into the query's conditions, so the query must outlive it and its condition list
// must not change meanwhile.
struct ConditionsBySide {
    std::array<std::vector<const BoundCondition*>, maxTablesInFrom> single;
    std::vector<const BoundCondition*> joining;
};

// Conditions that read no table go with the first table, to be settled once.
ConditionsBySide conditionsBySide(const BoundQuery& query) {
    ConditionsBySide sides;
    for (const BoundCondition& condition : query.conditions) {
        const unsigned tables = condition.tablesRead();
        // Bit 0 stands for the first table and bit 1 for the second. Both bits make a joining
        // condition, 0b10 goes to side 1, and 0b01 or 0 to side 0.
        if (tables == 0b11) {
            sides.joining.push_back(&condition);
        } else {
            sides.single[tables == 0b10 ? 1 : 0].push_back(&condition);
        }
    }
    return sides;
}

class Join {
  public:
    explicit Join(const BoundQuery& query)
        : query_(query), conditions_(conditionsBySide(query)), filters_{filter(0), filter(1)} {}

    std::vector<RowPair> run() {
        const BoundCondition* key = joinKey();
        return key ? probe(*key) : crossAll();
    }

  private:
    TableFilter filter(std::size_t table) const {
        return TableFilter(query_, table, conditions_.single[table]);
    }

    // Takes the first usable equality. As a joining condition reads both tables, two plain column
    // operands must come from different ones, which keyColumnOf relies on.
    const BoundCondition* joinKey() const {
        const auto found =
            std::find_if(conditions_.joining.begin(), conditions_.joining.end(), [](auto* c) {
                return c->comparison == Comparison::Equal && c->left.column && c->right.column;
            });
        return found == conditions_.joining.end() ? nullptr : *found;
    }

    // `settled` is the join key a probe has already matched, or null.
    bool joinHolds(const RowPair& pair, const BoundCondition* settled) const {
        // The settled key is recognised by its address, so other equalities between the tables are
        // still tested.
        return std::all_of(
            conditions_.joining.begin(), conditions_.joining.end(),
            [&](const BoundCondition* c) { return c == settled || query_.holds(*c, pair.data()); });
    }

    void keep(const RowPair& pair, const BoundCondition* settled, std::vector<RowPair>& out) const {
        if (!joinHolds(pair, settled)) {
            return;
        }
        // Checked before adding: exactly 1,000,000 rows are allowed, and the next one throws.
        if (out.size() == maxJoinedRows) {
            throwTooManyRows();
        }
        out.push_back(pair);
    }

    // The driving side is the one with fewer candidates, unless its key is a number and the
    // other's a text: a text index cannot be asked for all the texts equal to one number.
    std::size_t drivingSide(const BoundCondition& key) const {
        // A tie lets the first table drive, which spares probe its final sort.
        const std::size_t smaller =
            filters_[1].estimatedRows() < filters_[0].estimatedRows() ? 1 : 0;
        const BoundColumn& driverKey = keyColumnOf(key, smaller);
        const BoundColumn& otherKey = keyColumnOf(key, 1 - smaller);
        const bool cannotProbe =
            !query_.column(driverKey).isText() && query_.column(otherKey).isText();
        // With 10 and 500 candidates side 0 drives, but if its key is a number and the other's a
        // text, side 1 drives despite its 500.
        return cannotProbe ? 1 - smaller : smaller;
    }

    // The key may be written either way round, so the side is found by table, not by position.
    static const BoundColumn& keyColumnOf(const BoundCondition& key, std::size_t side) {
        return key.left.column->table == side ? *key.left.column : *key.right.column;
    }

    std::vector<RowPair> probe(const BoundCondition& key) const {
        const std::size_t driver = drivingSide(key);
        const std::size_t other = 1 - driver;
        const IndexedColumn& driverKey = query_.column(keyColumnOf(key, driver));
        const EqualityIndex& otherIndex = query_.column(keyColumnOf(key, other)).equality();
        std::vector<RowPair> out;
        for (std::uint32_t driverRow : filters_[driver].passingRows()) {
            const std::optional<std::uint32_t> classId =
                otherIndex.lookUp(driverKey.cell(driverRow));
            for (std::uint32_t otherRow :
                 otherIndex.rowsOf(classId.value_or(EqualityIndex::noClass))) {
                // The index covers the whole table, so the other side's own conditions are tested
                // here on each match.
                if (filters_[other].accepts(otherRow)) {
                    RowPair pair;
                    pair[driver] = driverRow;
                    pair[other] = otherRow;
                    keep(pair, &key, out);
                }
            }
        }
        // Driven by the second table, pairs come out in that table's order: {5, 0}, {2, 1} must
        // become {2, 1}, {5, 0}. Arrays compare element by element, which gives the promised
        // order.
        if (driver == 1) {
            std::sort(out.begin(), out.end());
        }
        return out;
    }

    std::vector<RowPair> crossAll() const {
        const std::vector<std::uint32_t> first = filters_[0].passingRows();
        const std::vector<std::uint32_t> second = filters_[1].passingRows();
        // Dividing avoids a product that could overflow, and the empty check avoids dividing by
        // zero. With 5,000 first rows, up to 4,000 second rows are allowed.
        if (!first.empty() && second.size() > maxJoinTests / first.size()) {
            throwTooManyRows();
        }
        std::vector<RowPair> out;
        for (std::uint32_t a : first) {
            for (std::uint32_t b : second) {
                keep({a, b}, nullptr, out);
            }
        }
        return out;
    }

    const BoundQuery& query_;
    ConditionsBySide conditions_;
    // Declared last because filter() reads query_ and conditions_, which must already be built.
    std::array<TableFilter, maxTablesInFrom> filters_;
};

}  // namespace

RowList selectRows(const BoundQuery& query) {
    RowList result;
    result.width = query.tables.size();
    if (query.tables.size() == 1) {
        // With a width of 1, the filter's row numbers already have the layout of a RowList.
        result.rowNumbers = TableFilter(query, 0, conditionsBySide(query).single[0]).passingRows();
        return result;
    }
    for (const RowPair& pair : Join(query).run()) {
        // Flattens the pairs: {3, 7}, {4, 1} are stored as 3, 7, 4, 1, read back two at a time
        // through width.
        result.rowNumbers.insert(result.rowNumbers.end(), pair.begin(), pair.end());
    }
    return result;
}

}  // namespace orvanta
