/*
 * Builds the Spanish sentence of each query error and throws it as an EngineError. The functions
 * never return, so a caller can use one where a value would otherwise be due. Names taken from the
 * query pass through one quoting helper, and counts that need a noun through another.
 */
#include "QueryErrors.h"

#include <string>

#include "data/EngineError.h"
#include "data/text/Utf8.h"

namespace orvanta {
namespace {

// The limit of 40 keeps a very long name from filling the message.
std::string quoted(std::string_view name) {
    return "«" + displayableExcerpt(name, 40) + "»";
}

// Only 1 takes the singular: 1 gives "1 tabla", while 0 and 2 give "0 tablas" and "2 tablas".
std::string countOf(std::size_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

void throwSyntaxErrorNear(std::string_view word, std::string_view expectation) {
    std::string message = "Error de sintaxis en la consulta cerca de " + quoted(word);
    // Without an expectation the sentence ends after the quoted word.
    if (!expectation.empty()) {
        message += ": se esperaba ";
        message += expectation;
    }
    throw EngineError(message + ".");
}

void throwSyntaxErrorAtEnd(std::string_view expectation) {
    throw EngineError("Error de sintaxis en la consulta: termina donde se esperaba " +
                      std::string(expectation) + ".");
}

void throwUnknownTable(std::string_view table) {
    throw EngineError("No existe la tabla " + quoted(table) + ".");
}

void throwUnknownColumn(std::string_view column) {
    throw EngineError("No existe la columna " + quoted(column) + ".");
}

void throwUnreadableColumn(std::string_view column) {
    throw EngineError("La columna " + quoted(column) + " es de un tipo que no se puede leer.");
}

void throwTableNotInFrom(std::string_view table) {
    throw EngineError("La tabla " + quoted(table) + " no figura en la cláusula FROM.");
}

void throwTableRepeatedInFrom(std::string_view table) {
    throw EngineError("La tabla " + quoted(table) + " figura más de una vez en la cláusula FROM.");
}

void throwTooManyTables(std::size_t most) {
    throw EngineError("La consulta puede leer como mucho " + countOf(most, "tabla", "tablas") +
                      ".");
}

void throwAmbiguousColumn(std::string_view column, std::string_view table1,
                          std::string_view table2) {
    throw EngineError("La columna " + quoted(column) + " es ambigua: figura en " + quoted(table1) +
                      " y en " + quoted(table2) + ".");
}

// Only the expected count carries the noun: 1 expected and 3 given reads "La consulta espera 1
// parámetro y ha recibido 3."
void throwParameterCount(std::size_t expected, std::size_t given) {
    throw EngineError("La consulta espera " + countOf(expected, "parámetro", "parámetros") +
                      " y ha recibido " + std::to_string(given) + ".");
}

void throwTooManyRows() {
    throw EngineError("La consulta combina demasiadas filas.");
}

void throwNoSuchCell() {
    throw EngineError("El resultado de la consulta no tiene esa fila o esa columna.");
}

}  // namespace orvanta
