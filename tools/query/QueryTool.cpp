// orvanta-query [OPTION]... FILE 'QUERY' [PARAM...]
//
// Runs one query of the engine's language against a Jet file and prints a header line
// with the column names, then one line per row. Fields are separated by a tab; a null
// prints as \N, and a backslash, tab, line feed or carriage return inside a value as
// \\, \t, \n, \r, so that every line holds one whole row. A parameter that looks like
// an integer is bound as a number, any other as text. On an engine error the tool
// prints its description to stderr and exits with status 1.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/ToolCommandLine.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"

namespace {

using orvanta::FieldValue;

constexpr int kEngineFailure = 1;

constexpr std::string_view kUsage =
    "Uso: orvanta-query [OPCIÓN]... ARCHIVO 'CONSULTA' [PARÁMETRO]...\n"
    "Ejecuta una consulta del lenguaje del motor sobre un archivo Jet (Access) y escribe una\n"
    "línea con los nombres de las columnas y una por fila, con los campos separados por un\n"
    "tabulador (un valor nulo se escribe \\N). Un PARÁMETRO con forma de número entero se\n"
    "pasa como número; cualquier otro, como texto.\n"
    "\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "      --version  muestra el nombre y la versión del programa y termina\n"
    "  --             termina las opciones: lo que sigue son argumentos\n"
    "\n"
    "Estado de salida: 0 si la consulta se ejecuta, 1 si el motor la rechaza (la causa sale\n"
    "por la salida de errores), 2 si la orden está mal escrita.\n";

FieldValue parameterValue(std::string_view argument) {
    long long integer = 0;
    const char* end = argument.data() + argument.size();
    const auto parsed = std::from_chars(argument.data(), end, integer);
    // Beyond 2^53 a double no longer holds every integer: such a long digit string is
    // bound as the text it is.
    constexpr long long kExactLimit = 1LL << 53;
    if (!argument.empty() && parsed.ec == std::errc() && parsed.ptr == end &&
        integer >= -kExactLimit && integer <= kExactLimit) {
        return FieldValue::number(static_cast<double>(integer));
    }
    return FieldValue::text(std::string(argument));
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string printed(const FieldValue& value) {
    return value.isNull() ? "\\N" : escaped(value.toText());
}

void printRows(orvanta::JetRecordset& rows, std::ostream& out) {
    for (std::size_t column = 0; column < rows.FieldCount(); ++column) {
        out << (column == 0 ? "" : "\t") << escaped(rows.FieldName(column));
    }
    out << '\n';
    for (; !rows.Eof(); rows.MoveNext()) {
        for (std::size_t column = 0; column < rows.FieldCount(); ++column) {
            out << (column == 0 ? "" : "\t") << printed(rows.FieldValueAt(column));
        }
        out << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    orvanta::tools::ToolCommandLine commandLine = orvanta::tools::parseToolCommandLine(argc, argv);
    if (commandLine.request == orvanta::tools::ToolCommandLine::Request::run &&
        commandLine.positionals.size() < 2) {
        commandLine.request = orvanta::tools::ToolCommandLine::Request::misuse;
        commandLine.misuse = "faltan el ARCHIVO y la CONSULTA";
    }
    if (const auto status = orvanta::tools::answerWithoutRunning(
            commandLine, {"orvanta-query", kUsage}, std::cout, std::cerr)) {
        return *status;
    }
    const std::vector<std::string>& arguments = commandLine.positionals;
    std::vector<FieldValue> parameters;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        parameters.push_back(parameterValue(arguments[i]));
    }
    try {
        orvanta::JetEngine engine;
        const auto database = engine.OpenJetDatabase(arguments[0], true);
        const auto rows = database->OpenJetRecordset(arguments[1], parameters);
        printRows(*rows, std::cout);
        std::cout.flush();
        return std::cout ? 0 : kEngineFailure;
    } catch (const orvanta::EngineError& error) {
        std::cerr << error.description() << '\n';
        return kEngineFailure;
    }
}
