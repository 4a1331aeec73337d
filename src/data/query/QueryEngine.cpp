#include "QueryEngine.h"

#include "BoundQuery.h"
#include "EngineError.h"
#include "QueryableDatabase.h"
#include "ResultOrdering.h"
#include "RowSelection.h"
#include "SelectedRows.h"

namespace orvanta {

std::unique_ptr<QueryResult> runQuery(const std::shared_ptr<const QueryableDatabase>& database,
                                      std::string_view queryText,
                                      const std::vector<FieldValue>& parameters) {
    if (!database) {
        throw EngineError("La base de datos no está abierta.");
    }
    const BoundQuery query = bindQuery(database->statement(queryText), *database, parameters);
    RowList rows = selectRows(query);
    if (query.distinct) {
        keepDistinctRows(rows, query);
    }
    sortRows(rows, query);
    return std::make_unique<SelectedRows>(database, query, std::move(rows));
}

}  // namespace orvanta
