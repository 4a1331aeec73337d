#include "ResultTable.h"

#include "NumberText.h"

namespace orvanta {
namespace {

std::string entryOf(const Recordset& recordset, std::string_view column) {
    return recordset.Fields(column).Value.toText();
}

std::string compositeEntryOf(const Recordset& recordset, std::string_view first,
                             std::string_view second) {
    const std::string head = entryOf(recordset, first);
    const std::string tail = entryOf(recordset, second);
    return head.empty() || tail.empty() ? std::string() : head + " " + tail;
}

}  // namespace

ResultRow resultRowOf(const Recordset& recordset) {
    return {entryOf(recordset, "DSAGENCIA"),  compositeEntryOf(recordset, "CDSIGLA", "CDAGENCIA"),
            entryOf(recordset, "CAL1"),       compositeEntryOf(recordset, "CDPOSTAL", "DSMUNI"),
            entryOf(recordset, "TELEFONO"),   entryOf(recordset, "FAX"),
            entryOf(recordset, "DSTPAGENCI"), entryOf(recordset, "CDSUCUR"),
            entryOf(recordset, "PAGINA_WEB"), entryOf(recordset, "IT_AGENCIA")};
}

std::vector<ResultRow> readResultRows(Recordset& recordset) {
    std::vector<ResultRow> rows;
    recordset.MoveFirst();
    while (!recordset.Eof()) {
        rows.push_back(resultRowOf(recordset));
        recordset.MoveNext();
    }
    return rows;
}

std::string countCaption(std::size_t rows) {
    if (rows == 1) {
        return "Encontrada 1 agencia.";
    }
    return "Encontradas" + numberWithLeadingBlank(static_cast<std::int64_t>(rows)) + " agencias.";
}

}  // namespace orvanta
