// Decoded databases built in place for the query tests, and readers of their results.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/Table.h"
#include "data/TextList.h"
#include "data/query/QueryEngine.h"

namespace orvanta::testing {

inline FieldValue T(std::string text) {
    return FieldValue::text(std::move(text));
}
inline FieldValue N(double number) {
    return FieldValue::number(number);
}
inline const FieldValue Null = FieldValue::null();

struct ColumnDefinition {
    std::string name;
    ColumnType type;
    std::uint32_t maxCharacters = ColumnData::noMaximum;
};

inline void addTable(DecodedDatabase& database, std::string name,
                     const std::vector<ColumnDefinition>& columns,
                     const std::vector<std::vector<FieldValue>>& rows) {
    Table& table = database.addTable(std::move(name));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ColumnBuilder column(columns[c].name, columns[c].type);
        column.setMaxCharacters(columns[c].maxCharacters);
        for (const std::vector<FieldValue>& row : rows) {
            const FieldValue& value = row.at(c);
            if (value.isNull()) {
                column.appendNull();
            } else if (value.isText()) {
                column.appendText(value.textValue());
            } else {
                column.appendNumber(value.numberValue());
            }
        }
        table.addColumn(std::move(column).build());
    }
}

inline std::shared_ptr<const QueryableDatabase> queryable(DecodedDatabase database) {
    return makeQueryable(std::make_shared<const DecodedDatabase>(std::move(database)));
}

// One table "T" with the given columns and rows.
inline std::shared_ptr<const QueryableDatabase> singleTable(
    const std::vector<ColumnDefinition>& columns,
    const std::vector<std::vector<FieldValue>>& rows) {
    DecodedDatabase database;
    addTable(database, "T", columns, rows);
    return queryable(std::move(database));
}

// The text form of one result column, with "<null>" for a null. Every reading also checks
// the result's own texts of the column, cell by cell and whole, against its values, and a
// view of the column, where the result gives one, against the whole copy.
inline std::vector<std::string> columnTexts(const QueryResult& result, std::size_t column = 0) {
    std::vector<std::string> texts;
    TextList whole;
    if (column < result.columnNames().size()) {
        result.appendTexts(column, whole);
        EXPECT_EQ(whole.size(), result.rowCount());
        if (const std::optional<TextsView> view = result.textsView(column)) {
            EXPECT_TRUE(std::equal(view->begin(), view->end(), whole.begin(), whole.end()));
        }
    }
    std::string scratch;
    for (std::size_t row = 0; row < result.rowCount(); ++row) {
        const FieldValue value = result.value(row, column);
        EXPECT_EQ(result.text(row, column, scratch), value.toText()) << "row " << row;
        if (row < whole.size()) {
            EXPECT_EQ(whole[row], value.toText()) << "row " << row;
        }
        texts.push_back(value.isNull() ? "<null>" : value.toText());
    }
    return texts;
}

inline std::vector<std::string> run(const std::shared_ptr<const QueryableDatabase>& database,
                                    std::string_view query,
                                    const std::vector<FieldValue>& parameters = {}) {
    return columnTexts(*runQuery(database, query, parameters));
}

}  // namespace orvanta::testing
