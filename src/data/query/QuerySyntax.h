// A query as the parser reads it, before its names are looked up in a database.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/FieldValue.h"

namespace orvanta {

struct ColumnName {
    std::string table;  // empty for a bare column
    std::string column;

    std::string written() const { return table.empty() ? column : table + "." + column; }
};

struct Operand {
    enum class Kind { Column, Constant, Parameter };

    Kind kind = Kind::Constant;
    ColumnName column;          // Column
    FieldValue constant;        // Constant
    std::size_t parameter = 0;  // Parameter: position among the query's placeholders
};

enum class Comparison { Equal, NotEqual, Like };

struct Condition {
    Operand left;
    Comparison comparison = Comparison::Equal;
    Operand right;
};

struct SortKey {
    ColumnName column;
    bool descending = false;
};

struct SelectStatement {
    bool distinct = false;
    std::vector<ColumnName> columns;
    std::vector<std::string> tables;
    std::vector<Condition> conditions;  // all of them must hold
    std::vector<SortKey> order;
    std::size_t parameterCount = 0;
};

}  // namespace orvanta
