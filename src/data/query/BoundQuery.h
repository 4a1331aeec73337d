// A parsed query tied to one database: tables and columns looked up, parameters put in
// place of their placeholders, constant texts folded and constant patterns compiled, so
// that running it does no name lookup or parsing per row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellComparison.h"
#include "LikePattern.h"
#include "QuerySyntax.h"
#include "QueryableDatabase.h"

namespace orvanta {

struct BoundColumn {
    std::size_t table = 0;  // position in FROM
    std::size_t column = 0;
};

struct BoundOperand {
    std::optional<BoundColumn> column;  // a column, or else this constant:
    FieldValue constant;
    std::string foldedConstant;

    Cell constantCell() const;
};

struct BoundCondition {
    BoundOperand left;
    Comparison comparison = Comparison::Equal;
    BoundOperand right;
    std::optional<LikePattern> pattern;  // a Like whose pattern is a constant

    // Bit t set when the condition reads the table at FROM position t.
    unsigned tablesRead() const;
};

struct BoundSortKey {
    BoundColumn column;
    bool descending = false;
};

struct BoundQuery {
    std::vector<const QueryableTable*> tables;
    bool distinct = false;
    std::vector<BoundColumn> selected;
    std::vector<std::string> selectedNames;
    std::vector<BoundCondition> conditions;
    std::vector<BoundSortKey> order;

    const IndexedColumn& column(const BoundColumn& c) const {
        return tables[c.table]->column(c.column);
    }
    Cell cellOf(const BoundOperand& operand, const std::uint32_t* rowOfTable) const;
    // `rowOfTable` holds a row number for each table that the condition reads.
    bool holds(const BoundCondition& condition, const std::uint32_t* rowOfTable) const;
};

inline constexpr std::size_t maxTablesInFrom = 2;

// Every column the statement names, by its bare name, each once: each table of the query
// is read with those of them it has.
std::vector<std::string> namedColumns(const SelectStatement& statement);

// Throws EngineError for a wrong number of parameters, an unknown, repeated or extra
// table, an unknown or ambiguous column, or a malformed constant pattern.
BoundQuery bindQuery(const SelectStatement& statement, const QueryableDatabase& database,
                     const std::vector<FieldValue>& parameters);

}  // namespace orvanta
