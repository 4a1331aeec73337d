#include "JetConnection.h"

#include <new>

#include "FileSnapshot.h"
#include "JetMessages.h"
#include "JetQueryRecordset.h"
#include "data/EngineError.h"

namespace orvanta::jet {

JetConnection::JetConnection(std::shared_ptr<FileLease> lease,
                             std::shared_ptr<const QueryableDatabase> tables, std::string fileName)
    : lease_(std::move(lease)), tables_(std::move(tables)), fileName_(std::move(fileName)) {}

std::unique_ptr<Recordset> JetConnection::OpenRecordset(std::string_view queryText,
                                                        const std::vector<FieldValue>& parameters) {
    return OpenJetRecordset(queryText, parameters);
}

std::unique_ptr<JetRecordset> JetConnection::OpenJetRecordset(
    std::string_view queryText, const std::vector<FieldValue>& parameters) {
    if (!tables_) {
        throw EngineError(messages::databaseClosed());
    }
    try {
        return std::make_unique<JetQueryRecordset>(lease_, runQuery(tables_, queryText, parameters),
                                                   fileName_);
    } catch (const TableUnreadable& failure) {
        throw EngineError(describe(failure, fileName_));
    } catch (const std::bad_alloc&) {
        // Parsing, selecting and ordering rows may need more memory than there is; what
        // the query built so far is released, and the tables stay as they were.
        throw EngineError(messages::noSystemResources(fileName_));
    }
}

void JetConnection::Close() {
    tables_.reset();
    lease_.reset();
}

}  // namespace orvanta::jet
