// Stand-ins for the window's state around a print: the result columns, the message boxes
// (answered from a script) and a directory that holds only brands.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/DatabaseEngine.h"
#include "data/MessageBoxes.h"
#include "doubles/RecordingMessageBoxes.h"
#include "search/ResultColumns.h"

namespace orvanta::testing {

// Columns 1 to 10 of one result row.
using ResultEntries = std::array<std::string, 10>;

class ResultRows : public ResultColumns {
  public:
    std::vector<ResultEntries> rows;

    std::size_t rowCount() const override { return rows.size(); }
    std::string entry(int column, std::size_t row) const override {
        if (row >= rows.size() || column < 1 || column > 10) {
            return "";
        }
        return rows[row][static_cast<std::size_t>(column - 1)];
    }
};

// An agency row as the result columns hold it: name, code, address, locality, telephone,
// fax, type, branch; web and flag stay empty.
ResultEntries agencyRow(std::string name, std::string code, std::string address,
                        std::string locality, std::string telephone, std::string fax,
                        std::string type, std::string branch);

// Message boxes answered from a queue, as the scenario driver answers them.
using ShownBox = RecordedMessage;
using ScriptedBoxes = RecordingMessageBoxes;

// MARCAS only: the brands of each agency key "PREFIX NUMBER", in the order the query
// returns them. Checks that it is asked the brands query with a text and a number.
class BrandsEngine : public DatabaseEngine {
  public:
    std::map<std::pair<std::string, double>, std::vector<FieldValue>> brands;
    bool openFails = false;
    bool queryFails = false;
    int opens = 0;
    std::vector<std::vector<FieldValue>> queries;

    std::shared_ptr<Database> OpenDatabase(const std::string& fileName, bool exclusive,
                                           bool readOnly) override;
};

}  // namespace orvanta::testing
