// The tables of one database file, each column wrapped with its lazily built indexes,
// and the query texts it has parsed and the rows of those it ran lately. Made once per
// file and shared by every query run on it; a table is read the first time a query
// names it.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "IndexedColumn.h"
#include "QueryEngine.h"
#include "ResultCache.h"
#include "StatementCache.h"
#include "data/Table.h"

namespace orvanta {

class QueryableTable {
  public:
    explicit QueryableTable(std::shared_ptr<const Table> table);

    const std::string& name() const { return table_->name(); }
    // Rows that every column holds: a table whose columns disagree in length is read
    // only as far as all of them go.
    std::size_t rowCount() const { return rows_; }
    int findColumn(std::string_view name) const { return table_->findColumn(name); }
    // A column of a kind the reader cannot decode, which a query may not name.
    bool isUnreadable(std::size_t index) const {
        return table_->column(index).type() == ColumnType::Unreadable;
    }
    const IndexedColumn& column(std::size_t index) const { return columns_[index]; }
    // The decoded table, for a result that keeps one of its columns beyond the query.
    const std::shared_ptr<const Table>& table() const { return table_; }

  private:
    std::shared_ptr<const Table> table_;
    std::size_t rows_;
    std::vector<IndexedColumn> columns_;
};

class QueryableDatabase {
  public:
    // `caching` is for the statements and results; the tables are this database's own.
    QueryableDatabase(std::vector<std::string> tableNames, TableLoader loadTable,
                      Caching caching = Caching::On);
    // Each table read with only the columns asked for; see makeQueryableByColumns.
    QueryableDatabase(std::vector<std::string> tableNames, ColumnsLoader loadColumns,
                      Caching caching = Caching::On, std::vector<std::string> alwaysRead = {});
    explicit QueryableDatabase(const std::shared_ptr<const DecodedDatabase>& data);

    // Compared without regard to ASCII case; null if there is no such table. Throws what
    // the loader throws for a table it cannot read, and asks again at the next call. The
    // table has every column of `columns` it holds at all (every column when empty).
    const QueryableTable* findTable(std::string_view name,
                                    std::span<const std::string> columns = {}) const;

    // The parsed query; see StatementCache.
    const SelectStatement& statement(std::string_view queryText) const {
        return statements_.parse(queryText);
    }
    // The rows of queries run lately; see ResultCache.
    ResultCache& results() const { return results_; }

  private:
    struct KeptTable {
        std::unique_ptr<const QueryableTable> table;  // null until read
        std::vector<std::string> columns;             // those it was read for; empty: all
    };
    static bool covers(const KeptTable& kept, std::span<const std::string> columns);

    std::vector<std::string> tableNames_;
    ColumnsLoader loadColumns_;
    bool byColumns_;
    std::vector<std::string> alwaysRead_;
    mutable std::vector<KeptTable> tables_;
    // Tables read again with more columns: the results of earlier queries still read them.
    mutable std::vector<std::unique_ptr<const QueryableTable>> superseded_;
    mutable StatementCache statements_;
    mutable ResultCache results_;
};

}  // namespace orvanta
