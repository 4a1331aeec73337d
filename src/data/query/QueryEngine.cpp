/*
 * Answers a query in two stages: the text is parsed and bound to the database's tables, then its
 * row list is either found among the database's results or selected, made distinct, sorted and
 * stored there. The result object reads its values through the bound query and the shared row
 * list.
 */
#include "QueryEngine.h"

#include "BoundQuery.h"
#include "QueryParser.h"
#include "QueryableDatabase.h"
#include "ResultOrdering.h"
#include "RowSelection.h"
#include "SelectedRows.h"
#include "data/EngineError.h"

namespace orvanta {

std::unique_ptr<QueryResult> runQuery(const std::shared_ptr<const QueryableDatabase>& database,
                                      std::string_view queryText,
                                      const std::vector<FieldValue>& parameters) {
    if (!database) {
        throw EngineError("La base de datos no está abierta.");
    }
    // Bound even when the rows are already kept, because the result needs the bound query too.
    const BoundQuery query = bindQuery(database->statement(queryText), *database, parameters);
    std::shared_ptr<const RowList> rows = database->results().find(queryText, parameters);
    if (!rows) {
        RowList selected = selectRows(query);
        // Duplicates go before the sort, which then has fewer rows to order.
        if (query.distinct) {
            keepDistinctRows(selected, query);
        }
        sortRows(selected, query);
        rows = std::make_shared<const RowList>(std::move(selected));
        database->results().store(queryText, parameters, rows);
    }
    return std::make_unique<SelectedRows>(database, query, std::move(rows));
}

std::vector<std::string> columnsNamedBy(std::string_view queryText) {
    return namedColumns(parseQuery(queryText));
}

}  // namespace orvanta
