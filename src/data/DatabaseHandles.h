// The main window's database handle and its two recordset handles, with the one way
// the window opens the directory file.
#pragma once

#include <memory>
#include <string>

#include "DatabaseEngine.h"
#include "MessageBoxes.h"
#include "OpenDatabaseSure.h"

namespace orvanta {

inline constexpr const char* directoryFileName = "Agencias.mdb";

struct DatabaseHandles {
    DatabaseHandles(DatabaseEngine& databaseEngine, MessageBoxes& messageBoxes)
        : engine(databaseEngine), boxes(messageBoxes) {}

    // Opens the directory file into currentDatabase, exclusively and read-only.
    bool OpenDatabaseSure() {
        return orvanta::OpenDatabaseSure(engine, boxes, currentDatabase, directoryFileName, true,
                                         true);
    }

    DatabaseEngine& engine;
    MessageBoxes& boxes;
    std::shared_ptr<Database> currentDatabase;
    std::unique_ptr<Recordset> searchRecordset;
    std::unique_ptr<Recordset> brandRecordset;
};

}  // namespace orvanta
