#include "Principal.h"

#include <initializer_list>
#include <new>
#include <optional>

#include "data/OpenDatabaseSure.h"
#include "data/ResourceShortage.h"
#include "data/text/TextNormalisation.h"
#include "print/PrintCommands.h"
#include "search/AgencyBrands.h"
#include "search/BrandCatalogue.h"
#include "search/SearchQuery.h"
#include "search/SearchSummary.h"
#include "search/TextCharacters.h"

namespace orvanta::ui {
namespace {

constexpr std::size_t shortestSearchText = 3;
constexpr const char* noPrinterTip = "No hay ninguna impresora instalada.";
constexpr const char* shortTextTitle = "Búsqueda";
constexpr const char* shortTextMessage =
    "El texto de la Búsqueda debe contener al menos tres caracteres";

// The two forms of the flag that withhold an agency's contact details, compared exactly.
bool withholdsDetails(const std::string& flag) {
    return flag == "SI" || flag == "S\xC3\x8D";
}

// Only a number tells head office from branch; anything else, a negative number
// included, names neither.
std::string officeTypeCaption(const std::string& officeNumber) {
    const std::optional<double> number = parseDecimal(officeNumber);
    if (!number || !(*number >= 0)) {
        return {};
    }
    return *number == 0 ? "Oficina Principal:" : "Sucursal:";
}

// Events go on while a message box is open, so a search nested in another's no-match box
// may already have closed and released the shared handle.
void closeRecordset(std::unique_ptr<Recordset>& recordset) {
    if (recordset) {
        recordset->Close();
        recordset.reset();
    }
}

// After an engine error the handles may be half used; closing them must not raise a
// second error over the first one.
void closeQuietly(std::unique_ptr<Recordset>& recordset) {
    if (recordset) {
        try {
            recordset->Close();
        } catch (const EngineError&) {
        }
        recordset.reset();
    }
}

void closeQuietly(const std::shared_ptr<Database>& database) {
    if (database) {
        try {
            database->Close();
        } catch (const EngineError&) {
        }
    }
}

// The window's own reading of the rows a query gave may run out of memory as the engine's
// may; either way the user is told so in the engine's words, and the handler stops.
template <typename Work>
void withinMemory(Work work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw EngineError(noSystemResourcesMessage(directoryFileName));
    }
}

}  // namespace

Principal::Principal(DatabaseEngine& engine, MessageBoxes& boxes, PrintSurface& surface,
                     Caching caching)
    : database_(engine, boxes), boxes_(boxes), surface_(surface), resultReader_(caching) {
    wireHandlers();
}

void Principal::wireHandlers() {
    PrincipalControls& c = controls_;
    c.Command1.onClick = [this] { Command1_Click(); };
    c.Command5.onClick = [this] { Command5_Click(); };
    c.OCualquiera.onClick = [this] { OCualquiera_Click(); };
    c.OMayMin.onClick = [this] { OMayMin_Click(); };
    c.OMin.onClick = [this] { OMin_Click(); };
    c.OMay.onClick = [this] { OMay_Click(); };
    c.CBValdoria.onClick = [this] { CBValdoria_Click(); };
    c.CBOtras.onClick = [this] { CBOtras_Click(); };
    c.Combo1.onClick = [this] { Combo1_Click(); };
    c.Text2.onGotFocus = [this] { Text2_GotFocus(); };
    c.List1.onClick = [this] { List1_Click(); };
    c.NombreAgencia.onChange = [this] { NombreAgencia_Change(); };
    c.Command2.onClick = [this] { Command2_Click(); };
    c.Command4.onClick = [this] { Command4_Click(); };
}

void Principal::Form_Load() {
    controls_.Option1.setValue(true);
    controls_.OCualquiera.setValue(true);
    controls_.CBValdoria.setValue(1);
    controls_.CBOtras.setValue(1);
    controls_.Text2.setText("");
    clearSelectedAgencyPanel();
    explainMissingPrinter(surface_.printerCount());
    buscar("");
    Marca();
}

// ---- Searching -------------------------------------------------------------------------

void Principal::buscar(const std::string& searchText) {
    try {
        withinMemory([&] { runSearch(searchText); });
    } catch (const EngineError& error) {
        closeQuietly(database_.searchRecordset);
        closeQuietly(database_.currentDatabase);
        showNoRows();
        reportEngineError(error);
    }
}

void Principal::runSearch(const std::string& searchText) {
    controls_.List1.clear();
    if (!database_.OpenDatabaseSure()) {
        showNoRows();
        return;
    }
    const SearchRequest request = currentRequest(searchText);
    const PreparedSearch search = prepareSearch(request);
    database_.searchRecordset =
        openRecordsetOn(database_.currentDatabase, search.query.text, search.query.parameters);
    if (database_.searchRecordset->RecordCount() < 1) {
        showNoMatch();
    } else {
        showRows(resultReader_.read(*database_.searchRecordset));
    }
    closeRecordset(database_.searchRecordset);
    if (database_.currentDatabase) {
        database_.currentDatabase->Close();
    }
    summary_ = describeSearch(request, search.effectiveText);
}

SearchRequest Principal::currentRequest(const std::string& searchText) const {
    const PrincipalControls& c = controls_;
    SearchRequest request;
    request.searchText = searchText;
    if (c.Option2.value()) {
        request.searchColumn = SearchColumn::Address;
    }
    if (c.Option3.value()) {
        request.searchColumn = SearchColumn::Town;
    }
    if (c.Option4.value()) {
        request.searchColumn = SearchColumn::PostalCode;
    }
    if (c.OMin.value()) {
        request.agencyType = AgencyType::Retail;
    }
    if (c.OMay.value()) {
        request.agencyType = AgencyType::Wholesale;
    }
    if (c.OMayMin.value()) {
        request.agencyType = AgencyType::Both;
    }
    request.ownRegionBox = c.CBValdoria.value();
    request.otherRegionsBox = c.CBOtras.value();
    request.brandIndex = c.Combo1.index();
    request.brandText = c.Combo1.text();
    return request;
}

// Columns 2 to 10 and the panel keep the previous search's contents.
void Principal::showNoMatch() {
    showNoRows();
    boxes_.show(noMatchTitle, noMatchText, MessageButtons::Ok, MessageIcon::None);
}

// A search without rows, and one that failed after emptying the list, leave nothing to show
// or print: the count and the print button say so, while columns 2 to 10 and the panel keep
// what the last search with rows left.
void Principal::showNoRows() {
    controls_.Command2.setEnabled(false);
    controls_.Label9.setCaption(noMatchCaption);
}

void Principal::showRows(const std::shared_ptr<const ResultEntryColumns>& rows) {
    for (int column = 1; column <= resultColumnCount; ++column) {
        controls_.resultColumn(column)->clear();
    }
    clearSelectedAgencyPanel();
    const int printers = surface_.printerCount();
    explainMissingPrinter(printers);
    if (printers > 0) {
        controls_.Command2.setEnabled(true);
    }
    for (int column = 1; column <= resultColumnCount; ++column) {
        // The lists share the read entries, which stay as they are for the next search
        // over the same rows.
        controls_.resultColumn(column)->setItems(
            rows->columns[static_cast<std::size_t>(column - 1)]);
    }
    controls_.Label9.setCaption(countCaption(controls_.List1.items().size()));
}

void Principal::clearSelectedAgencyPanel() {
    PrincipalControls& c = controls_;
    for (Label* value : {&c.NombreAgencia, &c.CI, &c.TipoOficina, &c.TipoAgencia, &c.Direccion,
                         &c.Localidad, &c.Telefono}) {
        value->setCaption("");
    }
    c.Label6.setVisible(false);
    c.Fax.setCaption("");
    c.Label7.setVisible(false);
    c.Web.setCaption("");
    c.Label13.setVisible(false);
    c.Combo2.setVisible(false);
    c.Label8.setVisible(false);
}

// ---- Brand selector --------------------------------------------------------------------

void Principal::Marca() {
    try {
        withinMemory([&] {
            if (!database_.OpenDatabaseSure()) {
                return;
            }
            database_.brandRecordset =
                openRecordsetOn(database_.currentDatabase, brandCatalogueQuery, {});
            if (database_.brandRecordset->RecordCount() > 0) {
                controls_.Combo1.clear();
                controls_.Combo1.addItem(allBrandsItem);
                // Selecting the first item searches at once, through a connection of its own.
                controls_.Combo1.setIndex(0);
                controls_.Combo1.addItems(readBrandNames(*database_.brandRecordset));
            }
            closeRecordset(database_.brandRecordset);
        });
    } catch (const EngineError& error) {
        closeQuietly(database_.brandRecordset);
        reportEngineError(error);
    }
}

// ---- Search and filter controls --------------------------------------------------------

void Principal::Command1_Click() {
    const std::string text = controls_.Text2.text();
    // Counted as the search compares it, in NFC: an accent pasted apart from its letter is
    // no character of its own.
    if (characterCount(toNfc(text)) < shortestSearchText) {
        boxes_.show(shortTextTitle, shortTextMessage, MessageButtons::Ok, MessageIcon::None);
        return;
    }
    buscar(text);
}

void Principal::Command5_Click() {
    // Without a brand catalogue there is no item 0, and the selector stays as it is.
    controls_.Combo1.setIndex(0);
    controls_.Text2.setText("");
    buscar("");
}

void Principal::OCualquiera_Click() {
    buscar(controls_.Text2.text());
}
void Principal::OMayMin_Click() {
    buscar(controls_.Text2.text());
}
void Principal::OMin_Click() {
    buscar(controls_.Text2.text());
}
void Principal::OMay_Click() {
    buscar(controls_.Text2.text());
}

// The last checked region box cannot be cleared: the other one is checked instead.
void Principal::CBValdoria_Click() {
    if (controls_.CBValdoria.value() == 0 && controls_.CBOtras.value() == 0) {
        controls_.CBOtras.setValue(1);
    }
    buscar(controls_.Text2.text());
}

void Principal::CBOtras_Click() {
    if (controls_.CBValdoria.value() == 0 && controls_.CBOtras.value() == 0) {
        controls_.CBValdoria.setValue(1);
    }
    buscar(controls_.Text2.text());
}

void Principal::Combo1_Click() {
    PrincipalControls& c = controls_;
    c.Text2.setText("");
    c.OCualquiera.setValue(true);
    c.CBValdoria.setValue(1);
    c.CBOtras.setValue(1);
    buscar("");
    if (c.Combo1.index() != 0) {
        lockFilters();
    } else {
        unlockFilters();
    }
}

// A brand search ignores type and region, so they are held at their neutral values.
void Principal::lockFilters() {
    PrincipalControls& c = controls_;
    c.OCualquiera.setEnabled(false);
    c.OCualquiera.setValue(true);
    c.OMayMin.setEnabled(false);
    c.OMin.setEnabled(false);
    c.OMay.setEnabled(false);
    c.CBValdoria.setValue(1);
    c.CBValdoria.setEnabled(false);
    c.CBOtras.setValue(1);
    c.CBOtras.setEnabled(false);
}

void Principal::unlockFilters() {
    PrincipalControls& c = controls_;
    for (Control* filter : std::initializer_list<Control*>{&c.OCualquiera, &c.OMayMin, &c.OMin,
                                                           &c.OMay, &c.CBValdoria, &c.CBOtras}) {
        filter->setEnabled(true);
    }
}

// Entering the text box leaves a brand search.
void Principal::Text2_GotFocus() {
    controls_.Combo1.setIndex(0);
}

// ---- Selected agency panel -------------------------------------------------------------

void Principal::List1_Click() {
    const int row = controls_.List1.index();
    if (row < 0) {
        return;
    }
    fillPanelFromRow(row);
    try {
        withinMemory([&] { showBrandsOf(listedResults_.entry(2, static_cast<std::size_t>(row))); });
    } catch (const EngineError& error) {
        closeQuietly(database_.brandRecordset);
        reportEngineError(error);
    }
}

void Principal::fillPanelFromRow(int row) {
    PrincipalControls& c = controls_;
    for (int column = 2; column <= resultColumnCount; ++column) {
        c.resultColumn(column)->setIndex(row);
    }
    const auto entry = [&](int column) {
        return listedResults_.entry(column, static_cast<std::size_t>(row));
    };
    c.NombreAgencia.setCaption(entry(1));
    c.CI.setCaption(entry(2));
    if (!withholdsDetails(entry(10))) {
        c.Direccion.setCaption(entry(3));
        c.Localidad.setCaption(entry(4));
        setLabelShowingCaption(c.Label6, c.Telefono, entry(5));
        setLabelShowingCaption(c.Label7, c.Fax, entry(6));
        c.TipoAgencia.setCaption(entry(7));
        c.TipoOficina.setCaption(officeTypeCaption(entry(8)));
    } else {
        for (Label* value : {&c.Direccion, &c.Localidad, &c.Telefono, &c.Fax}) {
            value->setCaption("");
        }
        c.Label6.setVisible(false);
        c.Label7.setVisible(false);
        c.TipoAgencia.setCaption("");
        c.TipoOficina.setCaption("");
    }
    setLabelShowingCaption(c.Label13, c.Web, entry(9));
    c.Combo2.setVisible(false);
    c.Label8.setVisible(false);
}

void Principal::setLabelShowingCaption(Label& heading, Label& value, const std::string& caption) {
    value.setCaption(caption);
    heading.setVisible(!value.caption().empty());
}

// An agency code that is not a prefix and a number names no agency of MARCAS: the
// panel then shows no brands.
void Principal::showBrandsOf(const std::string& agencyCode) {
    if (!database_.OpenDatabaseSure()) {
        return;
    }
    const std::optional<AgencyKey> key = splitAgencyCode(agencyCode);
    const auto parameters = key ? agencyBrandsParameters(*key) : std::nullopt;
    if (!parameters) {
        return;
    }
    database_.brandRecordset =
        openRecordsetOn(database_.currentDatabase, agencyBrandsQuery, *parameters);
    fillBrandsFrom(*database_.brandRecordset);
    closeRecordset(database_.brandRecordset);
}

void Principal::fillBrandsFrom(Recordset& brands) {
    const std::int32_t count = brands.RecordCount();
    if (count <= 0) {
        return;  // Combo2 stays hidden with whatever it held
    }
    const TextList names = readBrandNames(brands);
    PrincipalControls& c = controls_;
    c.Combo2.clear();
    if (count > 1) {
        c.Combo2.addItem(brandCountItem(count));
    }
    c.Combo2.setVisible(true);
    c.Label8.setVisible(true);
    c.Combo2.addItems(names);
    c.Combo2.setIndex(0);
}

void Principal::NombreAgencia_Change() {
    const int printers = surface_.printerCount();
    explainMissingPrinter(printers);
    controls_.Command4.setEnabled(printers > 0 && !controls_.NombreAgencia.caption().empty());
}

// Without a printer both print buttons stay disabled; their tooltip says why. Asked again
// wherever the buttons' state is, since a printer may be installed while the window runs.
void Principal::explainMissingPrinter(int printers) {
    const std::string tip = printers > 0 ? std::string() : noPrinterTip;
    controls_.Command2.setToolTip(tip);
    controls_.Command4.setToolTip(tip);
}

// ---- Printing --------------------------------------------------------------------------

void Principal::Command2_Click() {
    PrintContext context = printContext();
    printList(context);
}

void Principal::Command4_Click() {
    // A search without matches empties the list but leaves the panel and this button as
    // they were; with no row to print, printing would only waste a page on an empty entry
    // and blame the printer.
    if (controls_.List1.index() < 0) {
        boxes_.show("Orvanta", "Seleccione primero una agencia de la lista.", MessageButtons::Ok,
                    MessageIcon::None);
        return;
    }
    PrintContext context = printContext();
    printSelected(context, controls_.List1.index());
}

PrintContext Principal::printContext() {
    return {surface_, boxes_, listedResults_, summary_, database_, printAborted_};
}

void Principal::reportEngineError(const EngineError& error) {
    boxes_.show("Orvanta", error.description(), MessageButtons::Ok, MessageIcon::None);
}

}  // namespace orvanta::ui
