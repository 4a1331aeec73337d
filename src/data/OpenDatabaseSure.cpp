/*
 * Turns a failed open into a message box and a false result, while a query on a handle left empty
 * throws EngineError for the caller to handle.
 */
#include "OpenDatabaseSure.h"

#include "EngineError.h"

namespace orvanta {

bool OpenDatabaseSure(DatabaseEngine& engine, MessageBoxes& boxes,
                      std::shared_ptr<Database>& database, const std::string& fileName,
                      bool exclusive, bool readOnly) {
    try {
        // The assignment happens only once the open has returned, so a throw leaves the earlier
        // connection in place. Exceptions other than EngineError pass through to the caller.
        database = engine.OpenDatabase(fileName, exclusive, readOnly);
        return true;
    } catch (const EngineError& error) {
        const std::string text = "No puede abrir la Base de Datos " + fileName + "\r\n\r\n" +
                                 "Mensaje de sistema:" + "\r\n" + error.description();
        boxes.show("Orvanta", text, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
}

std::unique_ptr<Recordset> openRecordsetOn(const std::shared_ptr<Database>& database,
                                           const std::string& queryText,
                                           const std::vector<FieldValue>& parameters) {
    if (!database) {
        throw EngineError("No hay ninguna conexión abierta con la base de datos.");
    }
    return database->OpenRecordset(queryText, parameters);
}

}  // namespace orvanta
