/*
 * Composes the benchmark queries and turns them into command lines for the two engines. Each query
 * is written once, with ? placeholders and * wildcards. orvantaQueryCommand passes it on as it is,
 * while sqliteCommand first sends it through inSqliteTerms, which rewrites text and parameters
 * together. Parameters go by position throughout, so their order must be that of the placeholders
 * in the text.
 */
#include "DirectoryQueries.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "search/AgencyBrands.h"
#include "search/BrandCatalogue.h"

namespace orvanta::bench {
namespace {

constexpr const char* searchColumns =
    "DSTPAGENCI, DSAGENCIA, CDSUCUR, CDAGENCIA, CDSIGLA, CAL1, TELEFONO, FAX, CDPOSTAL, "
    "DSMUNI, PAGINA_WEB, IT_AGENCIA";

// "A Like ? AND B = ?" becomes "A LIKE ?1 AND B = ?2". The scan does not tell quoted text apart,
// so a query must not have ? or " Like " inside a literal.
std::string sqliteText(const std::string& query) {
    std::string sqlite;
    int placeholder = 0;
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (query[i] == '?') {
            sqlite += "?" + std::to_string(++placeholder);
        } else if (query.compare(i, 6, " Like ") == 0) {
            sqlite += " LIKE ";
            // Five here and one from the loop step over the six characters of " Like ".
            i += 5;
        } else {
            sqlite += query[i];
        }
    }
    return sqlite;
}

// The benchmarks' patterns are plain words between two *.
FieldValue sqliteParameter(const FieldValue& value) {
    if (!value.isText()) {
        return value;
    }
    std::string text = value.textValue();
    std::replace(text.begin(), text.end(), '*', '%');
    return FieldValue::text(text);
}

// Text is quoted with its own quotes doubled, so O'Neil becomes 'O''Neil'; a number stays bare.
std::string sqlLiteral(const FieldValue& value) {
    if (!value.isText()) {
        return value.toText();
    }
    std::string literal = "'";
    for (const char c : value.textValue()) {
        literal += c == '\'' ? "''" : std::string(1, c);
    }
    return literal + "'";
}

}  // namespace

// Bit i raises letter i: variant 5, binary 101, turns "brisa" into "BrIsa". The 16 variants of
// kTextVariants use bits 0 to 3, so the last letter stays small. The limit of 32 keeps the shift
// within the width of an unsigned.
std::string searchedTextVariant(unsigned variant) {
    std::string text = searchedText;
    for (std::size_t i = 0; i < text.size() && i < 32; ++i) {
        if ((variant >> i) & 1U) {
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        }
    }
    return text;
}

// The variant reaches only the parameter; the query text is the same for all of them.
Query plainSearch(unsigned variant) {
    return {std::string("SELECT ") + searchColumns +
                " FROM Agencias WHERE DSAGENCIA Like ? AND TPAGENCIA = 'MI' AND CDSIGLA = "
                "'RUDAX' AND IT_REGVOL = 'S' ORDER BY DSAGENCIA, CDSUCUR",
            {FieldValue::text("*" + searchedTextVariant(variant) + "*")}};
}

Query agencyBrands() {
    return {agencyBrandsQuery,
            {FieldValue::text(lookedUpSigla), FieldValue::number(lookedUpAgency)}};
}

Query brandSearch() {
    return brandSearchQuery(searchedBrand);
}

// Goes through prepareSearch, so a change to how searches are composed there is measured too. Both
// region boxes are set so that no region is left out.
Query windowSearch(const std::string& text) {
    SearchRequest request;
    request.searchText = text;
    request.ownRegionBox = 1;
    request.otherRegionsBox = 1;
    return prepareSearch(request).query;
}

// searchText keeps its default here. The five searches are equal, so sqliteCommand reduces these
// six queries to two.
std::vector<Query> startUpQueries() {
    SearchRequest everyAgency;
    everyAgency.ownRegionBox = 1;
    everyAgency.otherRegionsBox = 1;
    const Query search = prepareSearch(everyAgency).query;
    return {search, search, search, search, search, {brandCatalogueQuery, {}}};
}

Query inSqliteTerms(const Query& query) {
    Query sqlite{sqliteText(query.text), {}};
    for (const FieldValue& parameter : query.parameters) {
        sqlite.parameters.push_back(sqliteParameter(parameter));
    }
    return sqlite;
}

// A query asked again with the same parameters runs once: the window's engine answers a
// repeat from the rows it keeps, and a program over SQLite would keep them too (the load
// asks for every agency five times).
std::vector<std::string> sqliteCommand(const std::filesystem::path& file,
                                       const std::vector<Query>& queries) {
    std::vector<std::string> command = {"sqlite3", "-readonly", file.string()};
    std::set<std::vector<std::string>> asked;
    for (const Query& query : queries) {
        const Query sqlite = inSqliteTerms(query);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < sqlite.parameters.size(); ++i) {
            // Gives lines such as .param set ?1 '%brisa%'. sqlite3 runs its arguments in order, so
            // the bindings have to come before the query that uses them.
            lines.push_back(".param set ?" + std::to_string(i + 1) + " " +
                            sqlLiteral(sqlite.parameters[i]));
        }
        lines.push_back(sqlite.text);
        // The bindings are part of what is compared, so one text asked with other parameters still
        // runs.
        if (asked.insert(lines).second) {
            command.insert(command.end(), lines.begin(), lines.end());
        }
    }
    return command;
}

// Each parameter is an argument of its own, after the query and in the order of its placeholders.
std::vector<std::string> orvantaQueryCommand(const std::filesystem::path& tool,
                                             const std::filesystem::path& file,
                                             const Query& query) {
    std::vector<std::string> command = {tool.string(), file.string(), query.text};
    for (const FieldValue& parameter : query.parameters) {
        command.push_back(parameter.toText());
    }
    return command;
}

}  // namespace orvanta::bench
