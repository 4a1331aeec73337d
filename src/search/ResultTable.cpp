#include "ResultTable.h"

#include <algorithm>
#include <utility>

#include "NumberText.h"

namespace orvanta {
namespace {

// How each result column's entry is made from a row: one value, or two joined.
struct EntrySource {
    std::string_view first;
    std::string_view second;  // empty for a plain entry
};

constexpr std::array<EntrySource, resultColumnCount> entrySources = {{{"DSAGENCIA", {}},
                                                                      {"CDSIGLA", "CDAGENCIA"},
                                                                      {"CAL1", {}},
                                                                      {"CDPOSTAL", "DSMUNI"},
                                                                      {"TELEFONO", {}},
                                                                      {"FAX", {}},
                                                                      {"DSTPAGENCI", {}},
                                                                      {"CDSUCUR", {}},
                                                                      {"PAGINA_WEB", {}},
                                                                      {"IT_AGENCIA", {}}}};

// A composite entry needs both halves.
void readEntry(const Recordset& recordset, const EntrySource& source, TextList& into,
               std::string& firstScratch, std::string& secondScratch) {
    const std::string_view first = recordset.FieldText(source.first, firstScratch);
    const std::string_view second = recordset.FieldText(source.second, secondScratch);
    if (first.empty() || second.empty()) {
        into.push_back({});
    } else {
        into.pushJoined(first, ' ', second);
    }
}

// The first rows tell how long a column's entries run: room for all of them at that
// length, and a little more, spares the list most of its copies while it grows.
constexpr std::size_t sampledRows = 64;

void reserveLikeTheFirst(TextList& entries, std::size_t expectedRows) {
    if (entries.size() == sampledRows && expectedRows > sampledRows) {
        const std::size_t perRow = entries.characterCount() / sampledRows + 1;
        entries.reserve(expectedRows, perRow * expectedRows + perRow * expectedRows / 8);
    }
}

// A plain column is read whole, in whatever order suits the engine; a composite one row by
// row, the engine's views going straight into the list.
void readColumn(Recordset& recordset, const EntrySource& source, TextList& into,
                std::size_t expectedRows) {
    if (source.second.empty()) {
        recordset.AppendFieldTexts(source.first, into);
        return;
    }
    std::string firstScratch;
    std::string secondScratch;
    recordset.MoveFirst();
    while (!recordset.Eof()) {
        readEntry(recordset, source, into, firstScratch, secondScratch);
        reserveLikeTheFirst(into, expectedRows);
        recordset.MoveNext();
    }
}

}  // namespace

std::string ResultEntryColumns::entry(int column, std::size_t row) const {
    if (column < 1 || column > resultColumnCount) {
        return {};
    }
    const TextList& entries = columns[static_cast<std::size_t>(column - 1)];
    return row < entries.size() ? std::string(entries[row]) : std::string();
}

ResultEntryColumns readResultColumns(Recordset& recordset) {
    ResultEntryColumns read;
    const auto expected = static_cast<std::size_t>(std::max(recordset.RecordCount(), 0));
    // Column by column: the rows come in the search's order, scattered over the table,
    // and reading one column at a time keeps what is read within the processor's caches.
    for (std::size_t column = 0; column < entrySources.size(); ++column) {
        read.columns[column].reserve(expected);
        readColumn(recordset, entrySources[column], read.columns[column], expected);
    }
    return read;
}

std::shared_ptr<const ResultEntryColumns> ResultReader::read(Recordset& recordset) {
    const RowsIdentity rows = caching_ == Caching::On ? recordset.rowsIdentity() : RowsIdentity();
    const auto same = [&](const Kept& kept) { return kept.columns && kept.rows.isOf(rows); };
    if (same(kept_[1])) {
        std::swap(kept_[0], kept_[1]);
    } else if (!same(kept_[0])) {
        auto columns = std::make_shared<const ResultEntryColumns>(readResultColumns(recordset));
        kept_[1] = std::move(kept_[0]);
        kept_[0] = {RememberedRows(rows), std::move(columns)};
    }
    return kept_[0].columns;
}

std::string countCaption(std::size_t rows) {
    if (rows == 1) {
        return "Encontrada 1 agencia.";
    }
    return "Encontradas" + numberWithLeadingBlank(static_cast<std::int64_t>(rows)) + " agencias.";
}

}  // namespace orvanta
