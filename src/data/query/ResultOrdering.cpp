#include "ResultOrdering.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace orvanta {
namespace {

using Keys = std::vector<std::vector<std::uint32_t>>;

// Each selected column refines the groups of the columns before it.
std::vector<std::uint32_t> distinctGroups(const RowList& rows, const BoundQuery& query) {
    std::vector<std::uint32_t> groups(rows.size(), 0);
    for (std::size_t k = 0; k < query.selected.size(); ++k) {
        const BoundColumn& column = query.selected[k];
        const EqualityIndex& index = query.column(column).equality();
        std::unordered_map<std::uint64_t, std::uint32_t> refined;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::uint32_t classId = index.classOfRow(rows.at(i)[column.table]);
            if (k == 0) {
                groups[i] = classId;
                continue;
            }
            const std::uint64_t pair = (std::uint64_t{groups[i]} << 32) | classId;
            groups[i] =
                refined.try_emplace(pair, static_cast<std::uint32_t>(refined.size())).first->second;
        }
    }
    return groups;
}

// The whole column's ranks cost a collation key for every row of the table, once; a
// result this much smaller than its table ranks its own rows instead, unless the whole
// column is ranked already.
constexpr std::size_t kOwnRanksBelowTableShare = 4;

std::vector<std::uint32_t> rowsOfTable(const RowList& rows, std::size_t table) {
    std::vector<std::uint32_t> numbers(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        numbers[i] = rows.at(i)[table];
    }
    return numbers;
}

// The sort key of every result row, one vector per ORDER BY key; a descending key is
// turned around so that all compare ascending.
Keys sortKeys(const RowList& rows, const BoundQuery& query, std::vector<std::uint32_t>& keyRanges) {
    Keys keys;
    for (const BoundSortKey& key : query.order) {
        const IndexedColumn& column = query.column(key.column);
        const std::vector<std::uint32_t> rowNumbers = rowsOfTable(rows, key.column.table);
        const bool ownRanks = !column.hasRanks() && rows.size() * kOwnRanksBelowTableShare <
                                                        query.tables[key.column.table]->rowCount();
        std::optional<SortRanks> resultRanks;
        if (ownRanks) {
            resultRanks.emplace(column.data(), rowNumbers);
        }
        const SortRanks& ranks = ownRanks ? *resultRanks : column.ranks();
        std::vector<std::uint32_t>& values = keys.emplace_back(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::uint32_t rank = ranks.rankOfRow(ownRanks ? i : rowNumbers[i]);
            values[i] = key.descending ? ranks.rankCount() - 1 - rank : rank;
        }
        keyRanges.push_back(ranks.rankCount());
    }
    return keys;
}

// One stable counting sort per key, the last key first.
std::vector<std::uint32_t> countingSorted(const Keys& keys,
                                          const std::vector<std::uint32_t>& keyRanges,
                                          std::size_t count) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<std::uint32_t> next(count);
    for (std::size_t k = keys.size(); k-- > 0;) {
        std::vector<std::uint32_t> starts(static_cast<std::size_t>(keyRanges[k]) + 1, 0);
        for (std::uint32_t i : order) {
            ++starts[keys[k][i] + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (std::uint32_t i : order) {
            next[starts[keys[k][i]]++] = i;
        }
        order.swap(next);
    }
    return order;
}

std::vector<std::uint32_t> comparisonSorted(const Keys& keys, std::size_t count) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (const std::vector<std::uint32_t>& key : keys) {
            if (key[a] != key[b]) {
                return key[a] < key[b];
            }
        }
        return false;
    });
    return order;
}

// Counting sorts cost the result size plus each key's range of ranks; a comparison sort
// wins when few rows are left out of a large table.
bool countingIsCheaper(const std::vector<std::uint32_t>& keyRanges, std::size_t count) {
    std::size_t countingCost = 0;
    for (std::uint32_t range : keyRanges) {
        countingCost += count + range;
    }
    return countingCost <= count * std::bit_width(count) * keyRanges.size();
}

void reorder(RowList& rows, const std::vector<std::uint32_t>& order) {
    std::vector<std::uint32_t> reordered;
    reordered.reserve(rows.rowNumbers.size());
    for (std::uint32_t i : order) {
        reordered.insert(reordered.end(), rows.at(i), rows.at(i) + rows.width);
    }
    rows.rowNumbers.swap(reordered);
}

}  // namespace

void keepDistinctRows(RowList& rows, const BoundQuery& query) {
    const std::vector<std::uint32_t> groups = distinctGroups(rows, query);
    std::vector<bool> seen(
        groups.empty() ? 0 : *std::max_element(groups.begin(), groups.end()) + std::size_t{1});
    std::vector<std::uint32_t> firsts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!seen[groups[i]]) {
            seen[groups[i]] = true;
            firsts.push_back(static_cast<std::uint32_t>(i));
        }
    }
    reorder(rows, firsts);
}

void sortRows(RowList& rows, const BoundQuery& query) {
    if (query.order.empty() || rows.size() < 2) {
        return;
    }
    std::vector<std::uint32_t> keyRanges;
    const Keys keys = sortKeys(rows, query, keyRanges);
    reorder(rows, countingIsCheaper(keyRanges, rows.size())
                      ? countingSorted(keys, keyRanges, rows.size())
                      : comparisonSorted(keys, rows.size()));
}

}  // namespace orvanta
