#include "AgencyEntry.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntryLines.h"
#include "LayoutUnits.h"
#include "PageHeader.h"
#include "PrintFailure.h"
#include "data/EngineError.h"
#include "search/AgencyBrands.h"

namespace orvanta {

namespace {

// No row to print: a print of the selected agency with nothing selected.
class AbsentRow : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The columns of one result row that its printed entry shows.
struct EntryTexts {
    std::string name;
    std::string code;
    std::string address;
    std::string locality;
    std::string telephone;
    std::string fax;
    std::string type;
    std::string branch;
};

EntryTexts readRow(const ResultColumns& results, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= results.rowCount()) {
        throw AbsentRow("No hay ninguna agencia que imprimir.");
    }
    const auto column = [&](int number) {
        return results.entry(number, static_cast<std::size_t>(index));
    };
    return {column(1), column(2), column(3), column(4), column(5), column(6), column(7), column(8)};
}

// A branch number that cannot be read names no kind of office: one agency's data quirk
// must not cost the rest of a list, so the entry goes without the suffix.
std::string officeSuffix(const std::string& branch) {
    const auto number = parseDecimal(branch);
    if (!number) {
        return {};
    }
    return *number == 0 ? "  (Oficina principal)" : "  (Sucursal)";
}

std::string contactText(const EntryTexts& row) {
    std::string text;
    if (!row.telephone.empty()) {
        text = "Teléfono/s: " + row.telephone;
    }
    if (!row.fax.empty()) {
        text += "  /  Fax: " + row.fax;
    }
    return text;
}

constexpr TextStyle bold{true, false};
constexpr TextStyle italic{false, true};

// The bold name and code, then the italic type two bold blanks after the closing
// parenthesis. A long name wraps at its blanks; the code and the type stand whole.
std::vector<Word> titleWords(const EntryTexts& row) {
    std::vector<Word> words = wordsOf(row.name, bold);
    words.push_back({" ", "(" + row.code + ")", bold, false});
    words.push_back({"  ", row.type, italic, false});
    return words;
}

// Null when the code is not a prefix and a number: such a code names no agency of MARCAS,
// and the entry goes without brands, as the panel on screen does.
Recordset* openBrands(DatabaseHandles& database, const std::string& code) {
    database.OpenDatabaseSure();
    const auto key = splitAgencyCode(code);
    const auto parameters = key ? agencyBrandsParameters(*key) : std::nullopt;
    if (!parameters) {
        return nullptr;
    }
    database.brandRecordset =
        openRecordsetOn(database.currentDatabase, agencyBrandsQuery, *parameters);
    if (!database.brandRecordset) {
        throw EngineError("La consulta de marcas no devolvió ningún resultado.");
    }
    return database.brandRecordset.get();
}

// "Marcas:" with the first brand on its line and each further one below it, all indented;
// empty brands take no line.
void printBrands(EntryLines& lines, PrintSurface& surface, Recordset& brands) {
    const float labelY = lines.print(wordsOf("Marcas:", italic), 0);
    surface.setCurrentY(labelY);
    brands.MoveFirst();
    while (!brands.Eof()) {
        const std::string brand = brands.Fields("DSMARCA").Value.toText();
        if (!brand.empty()) {
            lines.print(wordsOf(brand, italic), entryIndent);
        }
        brands.MoveNext();
    }
}

void printEntry(PrintContext& context, int index) {
    PrintSurface& surface = context.surface;
    surface.setFontBold(true);
    const EntryTexts row = readRow(context.results, index);
    const std::string suffix = officeSuffix(row.branch);
    const std::string contact = contactText(row);

    const std::vector<Word> title = titleWords(row);
    EntryLines lines(context, title);
    lines.print(title, surface.currentX());
    lines.print(wordsOf(row.address + " / " + row.locality + suffix, {}), 0);
    if (!contact.empty()) {
        lines.print(wordsOf(contact, {}), 0);
    }

    if (Recordset* brands = openBrands(context.database, row.code)) {
        if (brands->RecordCount() > 0) {
            printBrands(lines, surface, *brands);
        }
        brands->Close();
    }

    surface.printLine("");

    // The break comes after the whole entry, which may itself run below 25 cm; only a line
    // that would leave the paper goes on a new page sooner. The blank line prints nothing
    // and takes no page of its own.
    if (surface.currentY() > twipsAt(25)) {
        surface.newPage();
        CabeceraImpresion(context);
    }
}

}  // namespace

void ImprimeFicha(PrintContext& context, int index) {
    try {
        printReportingFailure(context, entryFailureText, [&] { printEntry(context, index); });
    } catch (const EntryLeftUnfinished&) {
        // The failing header has told the user already.
    }
}

}  // namespace orvanta
