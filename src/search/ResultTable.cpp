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

// Both halves are read whole, as plain columns are, and then joined row by row: an entry
// needs both of them.
TextList joinedColumn(Recordset& recordset, const EntrySource& source) {
    const TextsView firsts = recordset.FieldTexts(source.first);
    const TextsView seconds = recordset.FieldTexts(source.second);
    const std::size_t rows = std::min(firsts.size(), seconds.size());
    TextList joined;
    joined.reserve(rows, firsts.characterCount() + seconds.characterCount() + rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view first = firsts[row];
        const std::string_view second = seconds[row];
        if (first.empty() || second.empty()) {
            joined.push_back({});
        } else {
            joined.pushJoined(first, ' ', second);
        }
    }
    return joined;
}

// Whole columns, in whatever order suits the engine. A plain entry is the column's text
// itself: the engine's own column viewed, where it can hand one out, costs no copy.
TextsView readColumn(Recordset& recordset, const EntrySource& source) {
    if (source.second.empty()) {
        return recordset.FieldTexts(source.first);
    }
    return TextsView(joinedColumn(recordset, source));
}

}  // namespace

std::string ResultEntryColumns::entry(int column, std::size_t row) const {
    if (column < 1 || column > resultColumnCount) {
        return {};
    }
    const TextsView& entries = columns[static_cast<std::size_t>(column - 1)];
    return row < entries.size() ? std::string(entries[row]) : std::string();
}

ResultEntryColumns readResultColumns(Recordset& recordset) {
    ResultEntryColumns read;
    // Column by column: the rows come in the search's order, scattered over the table,
    // and reading one column at a time keeps what is read within the processor's caches.
    for (std::size_t column = 0; column < entrySources.size(); ++column) {
        read.columns[column] = readColumn(recordset, entrySources[column]);
    }
    return read;
}

std::shared_ptr<const ResultEntryColumns> ResultReader::read(Recordset& recordset) {
    const RowsIdentity rows = caching_ == Caching::On ? recordset.rowsIdentity() : RowsIdentity();
    auto* const kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& entry) {
        return entry.columns && rows.known() && entry.rows == rows;
    });
    if (kept == kept_.end()) {
        auto columns = std::make_shared<const ResultEntryColumns>(readResultColumns(recordset));
        kept_.back() = {rows, std::move(columns)};
        std::rotate(kept_.begin(), kept_.end() - 1, kept_.end());
    } else {
        std::rotate(kept_.begin(), kept, kept + 1);
    }
    return kept_.front().columns;
}

std::string countCaption(std::size_t rows) {
    if (rows == 1) {
        return "Encontrada 1 agencia.";
    }
    return "Encontradas" + numberWithLeadingBlank(static_cast<std::int64_t>(rows)) + " agencias.";
}

}  // namespace orvanta
