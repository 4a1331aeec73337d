/*
 * Supplies the sample rows the engine tests are built on, and turns a query, a file or a throwing
 * call into plain values that a test can compare. The row reader walks a recordset to its end,
 * copying the value of each requested column, then checks the recordset's whole-column texts
 * against those copies before closing it, so a test that reads rows this way exercises both ways
 * of reading. The functions share no state beyond one constant list of column names.
 */
#include "JetTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "data/EngineError.h"

namespace orvanta::testing {

std::vector<AgencyRow> sampleAgencies() {
    std::vector<AgencyRow> rows(6);
    // The first two rows agree in name, "RUDAX" and 12, and only the fourth value, 0 against 1,
    // tells them apart as a key. After the telephone the first holds null and the second "", so
    // the pair also shows whether those two are kept distinct.
    rows[0] = {"Viajes Peña", "RUDAX",       12,      0,         33677.5,       "MI",
               "Minorista",   "C/ Mayor, 1", "06001", "Cáceres", "924 000 001", std::nullopt,
               "www.pena.es", "NO"};
    rows[1] = {"Viajes Peña",
               "RUDAX",
               12,
               1,
               std::nullopt,
               "MI",
               "Minorista",
               "Avda. de España, 20",
               "06002",
               "Cáceres",
               "924 000 002",
               "",
               std::nullopt,
               "SÍ"};
    rows[2] = {"ÁGUILA TOURS", "MAD",        7,       0,        45000,        "MA",
               "Mayorista",    "Gran Vía 3", "28013", "Madrid", "91 000 000", "91 000 001",
               std::nullopt,   std::nullopt};
    rows[3] = {"agencia núñez",
               "CAT",
               3,
               0,
               2,
               "MM",
               "Mayorista/Minorista",
               "Carrer d'Avall",
               "08001",
               "L'Hospitalet de Llobregat",
               "93 000 000",
               std::nullopt,
               std::nullopt,
               "NO"};
    rows[4] = {"Viajes O'Neill", "RUDAX", 40,      0,           std::nullopt, "MI",
               "Minorista",      "",      "10001", "Plasencia", std::nullopt, std::nullopt,
               std::nullopt,     "NO"};
    rows[5] = {"Fuera del registro", "RUDAX",   41,      0,           std::nullopt, "MI",
               "Minorista",          "C/ Baja", "10002", "Plasencia", std::nullopt, std::nullopt,
               std::nullopt,         "NO"};
    // Only this sample has the member assigned on its own; a test of a condition on it relies on
    // this row standing out.
    rows[5].IT_REGVOL = "N";
    return rows;
}

// The last two values repeat those of sample agencies: two brands go with RUDAX 12, which two
// agency rows share, one name appears under two agencies, and CAT 3 has a null brand.
std::vector<BrandRow> sampleBrands() {
    return {{"Sol y Playa", "RUDAX", 12},
            {"L'Alqueria", "RUDAX", 12},
            {"Sol y Playa", "MAD", 7},
            {std::nullopt, "CAT", 3}};
}

const std::vector<std::string>& directoryRecordColumns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> columns = {
        "DSTPAGENCI", "DSAGENCIA", "CDSUCUR",  "CDAGENCIA", "CDSIGLA",    "CAL1",
        "TELEFONO",   "FAX",       "CDPOSTAL", "DSMUNI",    "PAGINA_WEB", "IT_AGENCIA"};
    return columns;
}

std::string selectColumns(const std::string& table, const std::vector<std::string>& columns) {
    std::string list;
    for (const std::string& column : columns) {
        list += (list.empty() ? "" : ", ") + column;
    }
    return "SELECT " + list + " FROM " + table;
}

std::vector<std::vector<FieldValue>> readRows(Database& database, const std::string& query,
                                              const std::vector<FieldValue>& parameters,
                                              const std::vector<std::string>& columns) {
    const std::unique_ptr<Recordset> recordset = database.OpenRecordset(query, parameters);
    std::vector<std::vector<FieldValue>> rows;
    // An empty result has no first record to move to; the loop below then finds Eof at once and
    // the answer is an empty list.
    if (recordset->RecordCount() > 0) {
        recordset->MoveFirst();
    }
    for (; !recordset->Eof(); recordset->MoveNext()) {
        std::vector<FieldValue>& row = rows.emplace_back();
        for (const std::string& column : columns) {
            row.push_back(recordset->Fields(column).Value);
        }
    }
    // Every reading checks the engine's own texts of each column whole against the values'.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const TextsView whole = recordset->FieldTexts(columns[column]);
        EXPECT_EQ(whole.size(), rows.size()) << columns[column];
        // A length mismatch is recorded without stopping the test, so the second bound keeps this
        // loop from reading past a shorter column.
        for (std::size_t row = 0; row < rows.size() && row < whole.size(); ++row) {
            EXPECT_EQ(whole[row], rows[row][column].toText()) << columns[column] << " " << row;
        }
    }
    recordset->Close();
    return rows;
}

std::string fileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EngineError& error) {
        // Only EngineError is turned into text; an exception of another type passes through to the
        // test.
        return error.description();
    }
    return "no error";
}

}  // namespace orvanta::testing
