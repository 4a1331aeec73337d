/*
 * Builds the Spanish sentences that tell the user why a file or a recordset cannot be used. Those
 * about a file mostly come from aboutFile(), which sets the quoted name between two fixed pieces
 * of text. The functions only return text; throwing it is the caller's part.
 */
#include "JetMessages.h"

#include "data/ResourceShortage.h"
#include "data/text/Utf8.h"

namespace orvanta::jet::messages {
namespace {

// File and field names come from outside: shown well-formed and of a sensible length.
std::string quoted(std::string_view name) {
    // The marks are added after the name is cut to its limit of 120, so a long name still has its
    // closing one.
    return "«" + displayableExcerpt(name, 120) + "»";
}

// Nothing is put between the pieces, so `before` and `after` bring their own spaces and full stop:
// "El archivo ", datos.mdb and " está vacío." give: El archivo «datos.mdb» está vacío.
std::string aboutFile(std::string_view before, std::string_view fileName, std::string_view after) {
    return std::string(before) + quoted(fileName) + std::string(after);
}

}  // namespace

std::string fileMissing(std::string_view fileName) {
    return aboutFile("No se encuentra el archivo ", fileName, ".");
}

std::string fileMissingFromFolders(std::string_view fileName,
                                   const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) {
        // The separator goes before each folder but the first, so /a and /b give "/a, /b". Callers
        // pass at least one folder, as JetEngine.cpp checks, or the sentence would end right after
        // its colon.
        list += (list.empty() ? "" : ", ") + displayableExcerpt(folder, 120);
    }
    return aboutFile("No se encuentra el archivo ", fileName,
                     " en ninguna de estas carpetas: " + list + ".");
}

std::string isFolder(std::string_view fileName) {
    // The name opens this sentence, so there is no text before it.
    return aboutFile("", fileName, " es una carpeta, no un archivo.");
}

std::string noPermission(std::string_view fileName) {
    return aboutFile("No tiene permiso para leer el archivo ", fileName, ".");
}

std::string cannotOpen(std::string_view fileName) {
    return aboutFile("No se puede abrir el archivo ", fileName, ".");
}

std::string cannotRead(std::string_view fileName) {
    return aboutFile("No se puede leer el archivo ", fileName, ".");
}

std::string emptyFile(std::string_view fileName) {
    return aboutFile("El archivo ", fileName, " está vacío.");
}

std::string notADatabase(std::string_view fileName) {
    return aboutFile("El archivo ", fileName, " no es una base de datos de Access.");
}

std::string damaged(std::string_view fileName) {
    // Leaves both possibilities open because checkJetHeader() gives Damaged from the file's size
    // without comparing the format's name, so the file may be of another kind.
    return aboutFile("El archivo ", fileName, " está dañado o no es una base de datos.");
}

std::string unsupportedFormat(std::string_view fileName) {
    // For a header that does carry an Access format name but a version above the latest one known.
    return aboutFile("El archivo ", fileName,
                     " es de una versión de Access que este programa no sabe leer.");
}

std::string inUse(std::string_view fileName) {
    return aboutFile("El archivo ", fileName, " está en uso por otro programa.");
}

std::string changedWhileReading(std::string_view fileName) {
    return aboutFile("El archivo ", fileName, " ha cambiado mientras se leía. Inténtelo de nuevo.");
}

std::string noSystemResources(std::string_view fileName) {
    // The wording comes from data/ResourceShortage.h, which gets the name as it is, without
    // quoted().
    return noSystemResourcesMessage(fileName);
}

std::string systemRefused(std::string_view fileName) {
    // Says outright that the file is not the cause, unlike damaged(), so the user does not take a
    // good file for a broken one.
    return aboutFile("El sistema no permite leer el archivo ", fileName,
                     ": lo impide un límite o un error del sistema, no el archivo.");
}

std::string decoderMissing(std::string_view fileName) {
    return aboutFile("No se puede leer el archivo ", fileName,
                     ": falta el programa orvanta-decoder de la instalación de Orvanta. "
                     "Vuelva a instalar el programa.");
}

// The decoders were killed by another hand twice: most often the system's, short of memory.
std::string readingInterrupted(std::string_view fileName) {
    return aboutFile("No se puede leer el archivo ", fileName,
                     ": la lectura se ha interrumpido, quizá por falta de memoria. "
                     "Inténtelo de nuevo.");
}

std::string readingTookTooLong(std::string_view fileName) {
    return aboutFile("No se puede leer el archivo ", fileName,
                     ": la lectura ha tardado demasiado. Inténtelo de nuevo.");
}

std::string databaseClosed() {
    // This sentence and the next two are about the state of an open object, not about a file, so
    // they take no name.
    return "La base de datos está cerrada.";
}

std::string recordsetClosed() {
    return "El conjunto de registros está cerrado.";
}

std::string noCurrentRecord() {
    return "No hay ningún registro actual.";
}

std::string unknownField(std::string_view fieldName) {
    // The name may also be a column's position written as text: asking a recordset for column 7
    // when it has fewer shows «7».
    return "No se encuentra el campo " + quoted(fieldName) + " en el conjunto de registros.";
}

}  // namespace orvanta::jet::messages
