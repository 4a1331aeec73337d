// The one routine through which the window opens the directory file.
#pragma once

#include <memory>
#include <string>

#include "DatabaseEngine.h"
#include "MessageBoxes.h"

namespace orvanta {

// Opens `fileName` into `database`, replacing (not closing) the connection it held.
// On failure shows the engine's description in a message box titled "Orvanta" and
// returns false, leaving `database` as it was.
bool OpenDatabaseSure(DatabaseEngine& engine, MessageBoxes& boxes,
                      std::shared_ptr<Database>& database, const std::string& fileName,
                      bool exclusive, bool readOnly);

// Opens a recordset on `database`, which a failed open may have left empty; an empty
// handle is an engine error like any other, never a crash.
std::unique_ptr<Recordset> openRecordsetOn(const std::shared_ptr<Database>& database,
                                           const std::string& queryText,
                                           const std::vector<FieldValue>& parameters);

}  // namespace orvanta
