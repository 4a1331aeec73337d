// Decoded databases built in place for the query tests, and readers of their results.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/Table.h"
#include "data/TextList.h"
#include "data/query/QueryEngine.h"

namespace orvanta::testing {

// A literal passed straight in ends at its first zero byte; a text that contains one has to come
// as a std::string built with its length.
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
    // The default lets most tests name just a column and its type.
    std::uint32_t maxCharacters = ColumnData::noMaximum;
};

// Turns rows, as the tests write them, into columns, one builder per column. A row shorter than
// the column list throws from at(); cells beyond it are ignored. The kind of each value, not the
// declared type of the column, decides how it is appended.
inline void addTable(DecodedDatabase& database, std::string name,
                     const std::vector<ColumnDefinition>& columns,
                     const std::vector<std::vector<FieldValue>>& rows) {
    Table& table = database.addTable(std::move(name));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ColumnBuilder column(columns[c].name, columns[c].type);
        // Just a declaration: a longer text is still appended as it is, which the test of overlong
        // patterns relies on.
        column.setMaxCharacters(columns[c].maxCharacters);
        for (const std::vector<FieldValue>& row : rows) {
            const FieldValue& value = row.at(c);
            // Nulls go first, since whatever is neither null nor text is appended as a number.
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

// Takes the database by value so that callers can move it in; from here on it is shared and
// constant.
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
// the result's own texts of the column, a view of a text column, against its values.
inline std::vector<std::string> columnTexts(const QueryResult& result, std::size_t column = 0) {
    std::vector<std::string> texts;
    TextsView whole;
    // A column out of range leaves the view empty, and the error then comes from value() at the
    // first row.
    if (column < result.columnNames().size()) {
        whole = result.texts(column);
        // An EXPECT, as an ASSERT cannot be used in a function that returns a value. The loop
        // therefore guards against a view that is too short.
        EXPECT_EQ(whole.size(), result.rowCount());
    }
    for (std::size_t row = 0; row < result.rowCount(); ++row) {
        const FieldValue value = result.value(row, column);
        if (row < whole.size()) {
            EXPECT_EQ(whole[row], value.toText()) << "row " << row;
        }
        // A null's own text is empty, so it needs a mark to differ from an empty text.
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
