// The main window headless over a directory's Agencias.mdb, as a user drives it: message
// boxes answered with OK, the printer a PDF file. Each action is what one user event
// costs; each returns false when the window did not do what the user asked.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>

#include "data/DatabaseEngine.h"
#include "doubles/RecordingMessageBoxes.h"
#include "print/qt/PaintedSurface.h"
#include "ui/Principal.h"

namespace orvanta::bench {

enum class WindowAction { StartUp, PlainSearch, ShowAll, BrandSearch, Selection, PrintList };

class WindowSession {
  public:
    // The working directory must be the directory's own: the window opens Agencias.mdb by
    // that name. `engine` may be shared between sessions, and its cache with them.
    WindowSession(DatabaseEngine& engine, const std::filesystem::path& pdfFile);

    bool run(WindowAction action);
    // Brings the window to where a user would start `action` from: other searches show
    // other rows, so that the action is not a repeat that the window answers from the
    // rows it read already.
    bool prepare(WindowAction action);

  private:
    bool startUp();
    bool plainSearch();
    bool showAll();
    bool brandSearch();
    bool selection();
    bool printList();
    bool listShowsAgencies();
    bool showedNoError() const;

    unsigned searches_ = 0;
    testing::RecordingMessageBoxes boxes_;
    std::unique_ptr<PaintedSurface> printer_;
    ui::Principal window_;
};

}  // namespace orvanta::bench
