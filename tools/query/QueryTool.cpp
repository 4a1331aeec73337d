// orvanta-query FILE 'QUERY' [PARAM...]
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

#include "EngineError.h"
#include "JetEngine.h"

namespace {

using orvanta::FieldValue;

constexpr int kEngineFailure = 1;
constexpr int kUsageFailure = 2;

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
    if (argc < 3) {
        std::cerr << "Uso: orvanta-query ARCHIVO 'CONSULTA' [PARÁMETRO...]\n";
        return kUsageFailure;
    }
    std::vector<FieldValue> parameters;
    for (int i = 3; i < argc; ++i) {
        parameters.push_back(parameterValue(argv[i]));
    }
    try {
        orvanta::JetEngine engine;
        const auto database = engine.OpenJetDatabase(argv[1], true);
        const auto rows = database->OpenJetRecordset(argv[2], parameters);
        printRows(*rows, std::cout);
        std::cout.flush();
        return std::cout ? 0 : kEngineFailure;
    } catch (const orvanta::EngineError& error) {
        std::cerr << error.description() << '\n';
        return kEngineFailure;
    }
}
