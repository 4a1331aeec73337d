// Watches the real engine: every query the window runs, with its bound values, so that a
// test can count searches and see what reached the engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DatabaseEngine.h"

namespace orvanta::testing {

struct LoggedQuery {
    std::string text;
    std::vector<FieldValue> parameters;
    // A search of the directory, as opposed to a brand list.
    bool isSearch() const;
};

class QueryLoggingEngine : public DatabaseEngine {
  public:
    explicit QueryLoggingEngine(DatabaseEngine& engine) : engine_(engine) {}
    std::shared_ptr<Database> OpenDatabase(const std::string& fileName, bool exclusive,
                                           bool readOnly) override;

    std::vector<LoggedQuery> queries;
    int opens = 0;

    // The searches logged since the log was last cleared.
    std::vector<LoggedQuery> searches() const;

  private:
    DatabaseEngine& engine_;
};

}  // namespace orvanta::testing
