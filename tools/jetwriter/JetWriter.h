// Writes Jet 4 (.mdb) files that mdbtools' libmdb reads: the directory's test fixtures, the
// demo directory and the files made from CSV. Tables hold text, LONG, DOUBLE and DATETIME
// columns, any of them null; memos only inline; no indexes or passwords.
#pragma once

#include <string>
#include <vector>

#include "data/FieldValue.h"

namespace orvanta::jet {

// DateTime values are numbers: days since 1899-12-30, the time of day as the fraction.
// A Memo value is stored inline in its row, as long as a row may hold it.
enum class WriterType { Text, Memo, Long, Double, DateTime };

struct WriterColumn {
    std::string name;
    WriterType type;
    int maxChars = 255;  // Text columns only: 1..255 UTF-16 units
};

// Each row holds one value per column, in column order: FieldValue::null(), a text for a
// Text column (any UTF-8; "" is the zero-length text), a number otherwise.
struct WriterTable {
    std::string name;
    std::vector<WriterColumn> columns;
    std::vector<std::vector<FieldValue>> rows;
};

// Throws std::runtime_error naming the table, row and column of a value that doesn't fit,
// or the file that can't be written.
void writeJet4File(const std::string& path, const std::vector<WriterTable>& tables);

// Throw std::runtime_error saying why the column or the value can't be stored; they let
// readers of other formats report a fault where they found it.
void checkColumnDefinition(const WriterColumn& column);
void checkValueFits(const WriterColumn& column, const FieldValue& value);

}  // namespace orvanta::jet
