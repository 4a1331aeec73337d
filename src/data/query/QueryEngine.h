// Runs the engine's small SQL language over decoded tables.
//
//   SELECT [DISTINCT] col [, col ...] FROM table [, table]
//   [WHERE cond AND cond ...] [ORDER BY col [ASC|DESC] [, col [ASC|DESC]]]
//   cond: operand (= | <> | Like) operand; operand: [table.]column, 'text', "text", number, ?
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/CacheContract.h"
#include "data/FieldValue.h"
#include "data/Table.h"
#include "data/TextList.h"
#include "data/TextsView.h"

namespace orvanta {

// Decoded tables plus what queries build from them once and reuse while the file is
// unchanged: folded texts, sort ranks, hash indexes for equality lookups.
class QueryableDatabase;

std::shared_ptr<const QueryableDatabase> makeQueryable(
    const std::shared_ptr<const DecodedDatabase>& data);

// Reads the table at this position of the database's list of table names, the first time
// a query names it. Throws whatever the query should fail with when it cannot; a null
// answer counts as no such table.
using TableLoader = std::function<std::shared_ptr<const Table>(std::size_t tableIndex)>;

// Tables that are read only as queries name them. Caching::Off parses and runs every query
// afresh.
std::shared_ptr<const QueryableDatabase> makeQueryable(std::vector<std::string> tableNames,
                                                       TableLoader loadTable,
                                                       Caching caching = Caching::On);

// Like TableLoader, for a table read with only the named `columns` it has (all when
// empty): the names are of every column a query names, which the table may lack.
using ColumnsLoader = std::function<std::shared_ptr<const Table>(
    std::size_t tableIndex, std::span<const std::string> columns)>;

// Tables read only as queries name them, each with only the columns the queries named and
// those of `alwaysRead`: a query naming a column its table was not read with reads that
// table again.
std::shared_ptr<const QueryableDatabase> makeQueryableByColumns(
    std::vector<std::string> tableNames, ColumnsLoader loadColumns, Caching caching = Caching::On,
    std::vector<std::string> alwaysRead = {});

// The rows of one query, in the query's order. Keeps the tables it reads alive.
class QueryResult {
  public:
    virtual ~QueryResult() = default;
    virtual std::size_t rowCount() const = 0;
    // Output column by bare name ("DSAGENCIA" for a column selected as Agencias.DSAGENCIA),
    // compared without regard to ASCII case; -1 if the query selected no such column.
    virtual int columnIndex(std::string_view bareName) const = 0;
    virtual const std::vector<std::string>& columnNames() const = 0;
    virtual FieldValue value(std::size_t row, std::size_t column) const = 0;
    // Every row's text of `column`, as FieldValue::toText gives it ("" for null), in order:
    // a view of the table's column that keeps the table alive for a text column, a list of
    // copied texts handed to the view for a number.
    virtual TextsView texts(std::size_t column) const = 0;
    // Shared by every result of the same query over the same tables: what a caller made
    // of these rows it may use again for another result with the same identity.
    virtual RowsIdentity rowsIdentity() const = 0;
};

// Parses and runs `queryText`, binding `parameters` to its `?` placeholders by position;
// a query the database ran lately gives the rows it gave then.
// Throws EngineError with a Spanish description on any fault of the text, its tables,
// columns, parameters or patterns.
std::unique_ptr<QueryResult> runQuery(const std::shared_ptr<const QueryableDatabase>& database,
                                      std::string_view queryText,
                                      const std::vector<FieldValue>& parameters);

// Every column `queryText` names, where it selects, compares or sorts, by its bare name and
// each once: those a query needs of its tables. Throws EngineError for a text that does
// not parse.
std::vector<std::string> columnsNamedBy(std::string_view queryText);

}  // namespace orvanta
