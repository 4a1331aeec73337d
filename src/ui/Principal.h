// The main window's behaviour over its controls as named state: the load handling, the
// searches that the search and filter controls start, the selected-agency panel and the
// two print commands. The desktop view mirrors the controls and forwards the user's
// events to them; everything else happens here.
#pragma once

#include <string>

#include "ListResultColumns.h"
#include "PrincipalControls.h"
#include "data/CacheContract.h"
#include "data/DatabaseEngine.h"
#include "data/DatabaseHandles.h"
#include "data/EngineError.h"
#include "data/MessageBoxes.h"
#include "print/PrintContext.h"
#include "print/PrintSurface.h"
#include "search/ResultTable.h"
#include "search/SearchRequest.h"
#include "search/SearchSummary.h"

namespace orvanta::ui {

class Principal {
  public:
    // `surface` is the default printer: the print commands draw on it and the window
    // asks it how many printers are installed. `caching` is the window's own: whether it
    // keeps the columns of its last searches (see CacheContract.h).
    Principal(DatabaseEngine& engine, MessageBoxes& boxes, PrintSurface& surface,
              Caching caching = Caching::On);
    Principal(const Principal&) = delete;
    Principal& operator=(const Principal&) = delete;

    PrincipalControls& controls() { return controls_; }
    const SearchSummary& summary() const { return summary_; }
    bool printAborted() const { return printAborted_; }

    // Once, before the window is first shown: sets the default criteria (whose handlers
    // search), empties the panel, searches and fills the brand selector.
    void Form_Load();

    // Runs one search with `searchText` and the criteria the controls hold now.
    void buscar(const std::string& searchText);
    // Fills the brand selector with every brand of the directory.
    void Marca();

    void Command1_Click();
    void Command5_Click();
    void OCualquiera_Click();
    void OMayMin_Click();
    void OMin_Click();
    void OMay_Click();
    void CBValdoria_Click();
    void CBOtras_Click();
    void Combo1_Click();
    void Text2_GotFocus();
    void List1_Click();
    void NombreAgencia_Change();
    void Command2_Click();
    void Command4_Click();

  private:
    void wireHandlers();
    SearchRequest currentRequest(const std::string& searchText) const;
    void runSearch(const std::string& searchText);
    void showNoMatch();
    void showNoRows();
    void explainMissingPrinter(int printers);
    void showRows(const std::shared_ptr<const ResultEntryColumns>& rows);
    void clearSelectedAgencyPanel();
    void fillPanelFromRow(int row);
    void showBrandsOf(const std::string& agencyCode);
    void fillBrandsFrom(Recordset& brands);
    void setLabelShowingCaption(Label& heading, Label& value, const std::string& caption);
    void lockFilters();
    void unlockFilters();
    void reportEngineError(const EngineError& error);
    PrintContext printContext();

    PrincipalControls controls_;
    DatabaseHandles database_;
    MessageBoxes& boxes_;
    PrintSurface& surface_;
    ListResultColumns listedResults_{controls_};
    ResultReader resultReader_;
    SearchSummary summary_;
    bool printAborted_ = false;
};

}  // namespace orvanta::ui
