/*
 * Wraps a real engine so that each query is recorded on its way to the database. The databases it
 * opens all append to the engine's single log by reference, so the engine must outlive them.
 * Counting searches means filtering that log by query text.
 */
#include "QueryLog.h"

namespace orvanta::testing {
namespace {

class LoggingDatabase : public Database {
  public:
    LoggingDatabase(std::shared_ptr<Database> database, std::vector<LoggedQuery>& log)
        : database_(std::move(database)), log_(log) {}

    std::unique_ptr<Recordset> OpenRecordset(std::string_view queryText,
                                             const std::vector<FieldValue>& parameters) override {
        // Logged before the call is passed on, so a query that then throws is still recorded.
        log_.push_back({std::string(queryText), parameters});
        return database_->OpenRecordset(queryText, parameters);
    }
    void Close() override { database_->Close(); }

  private:
    std::shared_ptr<Database> database_;
    std::vector<LoggedQuery>& log_;
};

}  // namespace

bool LoggedQuery::isSearch() const {
    return text.find(" FROM Agencias") != std::string::npos;
}

std::shared_ptr<Database> QueryLoggingEngine::OpenDatabase(const std::string& fileName,
                                                           bool exclusive, bool readOnly) {
    // Counted first, so an open that throws counts as well.
    ++opens;
    return std::make_shared<LoggingDatabase>(engine_.OpenDatabase(fileName, exclusive, readOnly),
                                             queries);
}

std::vector<LoggedQuery> QueryLoggingEngine::searches() const {
    std::vector<LoggedQuery> found;
    for (const LoggedQuery& query : queries) {
        if (query.isSearch()) {
            found.push_back(query);
        }
    }
    return found;
}

}  // namespace orvanta::testing
