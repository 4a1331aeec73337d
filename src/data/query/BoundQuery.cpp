/*
 * Turns a parsed SELECT into a BoundQuery and evaluates its conditions row by row. Binder looks up
 * the FROM tables first, because each later step searches them to turn a column name into a pair
 * of positions: table in FROM, column in table. When the query runs, the caller passes an array of
 * row numbers indexed by FROM position; holds fetches cells through cellOf and leaves the
 * comparison to cellMatches or cellsSatisfy. Errors in names, parameter counts and constant
 * patterns are thrown during binding, before a row is read.
 */
#include "BoundQuery.h"

#include <algorithm>

#include "QueryErrors.h"
#include "data/text/TextFolding.h"

namespace orvanta {

// A text cell is a view into this operand's foldedConstant, so it must not be used after the
// operand is changed, moved or destroyed. A null constant gives the default cell, whose kind is
// Null.
Cell BoundOperand::constantCell() const {
    switch (constant.kind()) {
        case FieldValue::Kind::Text:
            return {FieldValue::Kind::Text, 0, foldedConstant};
        case FieldValue::Kind::Number:
            return {FieldValue::Kind::Number, constant.numberValue(), {}};
        case FieldValue::Kind::Null:
            break;
    }
    return {};
}

// A join between the tables at positions 0 and 1 gives 1 | 2 = 3, a condition on the second table
// alone gives 2, and one between two constants gives 0. The limit on tables in FROM keeps the
// shift far below the width of the mask.
unsigned BoundCondition::tablesRead() const {
    unsigned tables = 0;
    for (const BoundOperand* operand : {&left, &right}) {
        if (operand->column) {
            tables |= 1u << operand->column->table;
        }
    }
    return tables;
}

Cell BoundQuery::cellOf(const BoundOperand& operand, const std::uint32_t* rowOfTable) const {
    if (!operand.column) {
        return operand.constantCell();
    }
    return column(*operand.column).cell(rowOfTable[operand.column->table]);
}

// A compiled pattern stands in for the right operand, which is then not read. A Like without one,
// its pattern being a column or a null, goes to cellsSatisfy with both cells.
bool BoundQuery::holds(const BoundCondition& condition, const std::uint32_t* rowOfTable) const {
    const Cell left = cellOf(condition.left, rowOfTable);
    if (condition.pattern) {
        return cellMatches(left, *condition.pattern);
    }
    return cellsSatisfy(condition.comparison, left, cellOf(condition.right, rowOfTable));
}

// Table qualifiers are dropped and names differing only in ASCII case count as one, kept in the
// first spelling met: "a.Code" followed by "CODE" gives just "Code". The search is linear, which
// suits the few names of a statement.
std::vector<std::string> namedColumns(const SelectStatement& statement) {
    std::vector<std::string> names;
    const auto add = [&](const ColumnName& name) {
        if (std::none_of(names.begin(), names.end(), [&](const std::string& named) {
                return equalsIgnoringAsciiCase(named, name.column);
            })) {
            names.push_back(name.column);
        }
    };
    for (const ColumnName& name : statement.columns) {
        add(name);
    }
    for (const Condition& condition : statement.conditions) {
        for (const Operand* operand : {&condition.left, &condition.right}) {
            if (operand->kind == Operand::Kind::Column) {
                add(operand->column);
            }
        }
    }
    for (const SortKey& key : statement.order) {
        add(key.column);
    }
    return names;
}

namespace {

// Serves for one bind: query_ is filled in place and moved out at the end. The statement, database
// and parameters are held by reference and must live until then.
class Binder {
  public:
    Binder(const SelectStatement& statement, const QueryableDatabase& database,
           const std::vector<FieldValue>& parameters)
        : statement_(statement), database_(database), parameters_(parameters) {}

    BoundQuery bind() {
        // Checked before any operand is bound, since bindOperand indexes parameters_ without a
        // check of its own.
        if (parameters_.size() != statement_.parameterCount) {
            throwParameterCount(statement_.parameterCount, parameters_.size());
        }
        bindTables();
        query_.distinct = statement_.distinct;
        for (const ColumnName& name : statement_.columns) {
            query_.selected.push_back(resolve(name));
            // The name comes from the column found, not from the way the statement writes it.
            query_.selectedNames.push_back(query_.column(query_.selected.back()).data().name());
        }
        for (const Condition& condition : statement_.conditions) {
            query_.conditions.push_back(bindCondition(condition));
        }
        for (const SortKey& key : statement_.order) {
            query_.order.push_back({resolve(key.column), key.descending});
        }
        // query_ is a member, so a plain return would copy it.
        return std::move(query_);
    }

  private:
    void bindTables() {
        if (statement_.tables.size() > maxTablesInFrom) {
            throwTooManyTables(maxTablesInFrom);
        }
        // The names are gathered from the whole statement beforehand because findTable needs them
        // to know which columns to read. They carry no table, so both tables of a join get the
        // same list.
        const std::vector<std::string> columns = namedColumns(statement_);
        for (const std::string& name : statement_.tables) {
            const QueryableTable* table = database_.findTable(name, columns);
            if (table == nullptr) {
                throwUnknownTable(name);
            }
            // Tables are compared by address rather than by name, so two spellings that lead to
            // the same table also count as a repetition.
            for (const QueryableTable* earlier : query_.tables) {
                if (earlier == table) {
                    throwTableRepeatedInFrom(name);
                }
            }
            query_.tables.push_back(table);
        }
    }

    // An unqualified name must belong to exactly one table of FROM. The search goes on after a
    // match so that a second one is noticed: with "id" in both tables, the one at position 0 is
    // found first and the one at position 1 raises the ambiguity error, naming both.
    BoundColumn resolve(const ColumnName& name) const {
        if (!name.table.empty()) {
            return resolveQualified(name);
        }
        std::optional<BoundColumn> found;
        for (std::size_t t = 0; t < query_.tables.size(); ++t) {
            const int column = query_.tables[t]->findColumn(name.column);
            if (column < 0) {
                continue;
            }
            if (found) {
                throwAmbiguousColumn(name.column, query_.tables[found->table]->name(),
                                     query_.tables[t]->name());
            }
            found = BoundColumn{t, static_cast<std::size_t>(column)};
        }
        if (!found) {
            throwUnknownColumn(name.column);
        }
        // Readability is tested after the search, so an unreadable column still counts towards
        // ambiguity.
        return readable(*found, name);
    }

    BoundColumn readable(BoundColumn column, const ColumnName& name) const {
        if (query_.tables[column.table]->isUnreadable(column.column)) {
            throwUnreadableColumn(name.written());
        }
        return column;
    }

    // Only the table named is searched: a column it lacks is an error even if another table of
    // FROM has it.
    BoundColumn resolveQualified(const ColumnName& name) const {
        for (std::size_t t = 0; t < query_.tables.size(); ++t) {
            if (equalsIgnoringAsciiCase(query_.tables[t]->name(), name.table)) {
                const int column = query_.tables[t]->findColumn(name.column);
                if (column < 0) {
                    throwUnknownColumn(name.written());
                }
                return readable({t, static_cast<std::size_t>(column)}, name);
            }
        }
        throwTableNotInFrom(name.table);
    }

    BoundOperand bindOperand(const Operand& operand) const {
        BoundOperand result;
        switch (operand.kind) {
            case Operand::Kind::Column:
                result.column = resolve(operand.column);
                return result;
            case Operand::Kind::Parameter:
                result.constant = parameters_[operand.parameter];
                break;
            case Operand::Kind::Constant:
                result.constant = operand.constant;
                break;
        }
        // Folded once here, so that comparing it with a column's folded texts needs no folding per
        // row. Numbers and nulls leave foldedConstant empty.
        if (result.constant.isText()) {
            result.foldedConstant = foldText(result.constant.textValue());
        }
        return result;
    }

    BoundCondition bindCondition(const Condition& condition) const {
        BoundCondition result{bindOperand(condition.left), condition.comparison,
                              bindOperand(condition.right), std::nullopt};
        // A null pattern is left uncompiled, so that holds passes it on as a null cell instead of
        // matching against some text. A number serves through its text, and the constant goes in
        // unfolded because compile does the folding.
        if (condition.comparison == Comparison::Like && !result.right.column &&
            !result.right.constant.isNull()) {
            result.pattern = LikePattern::compile(result.right.constant.toText());
        }
        return result;
    }

    const SelectStatement& statement_;
    const QueryableDatabase& database_;
    const std::vector<FieldValue>& parameters_;
    BoundQuery query_;
};

}  // namespace

BoundQuery bindQuery(const SelectStatement& statement, const QueryableDatabase& database,
                     const std::vector<FieldValue>& parameters) {
    return Binder(statement, database, parameters).bind();
}

}  // namespace orvanta
