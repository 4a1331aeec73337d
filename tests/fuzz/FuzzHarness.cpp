/*
 * Feeds arbitrary bytes to the database reader, the decoders and the query engine, one public
 * function per entry point. Errors that are the program's own answer to bad input are caught and
 * the function returns; a broken rule is thrown as std::logic_error, which nothing here catches,
 * so it ends the process and the fuzzer keeps the input. Files go either through the whole engine,
 * by way of a scratch folder, or straight to the page decoder in memory. Queries and patterns run
 * on one small directory that is built once and only read afterwards, so an input cannot affect
 * the next.
 */
#include "FuzzHarness.h"

#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/EngineError.h"
#include "data/jet/DecodedWireFormat.h"
#include "data/jet/JetDecodeError.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetImageDecoder.h"
#include "data/jet/UniqueFd.h"
#include "data/jet/libmdb/JetTextDecoding.h"
#include "data/query/LikePattern.h"
#include "data/query/QueryEngine.h"
#include "data/text/TextFolding.h"
#include "data/text/Utf8.h"
#include "search/AgencyBrands.h"
#include "search/BrandCatalogue.h"
#include "search/SearchQuery.h"
#include "support/TempDirectory.h"

namespace orvanta::fuzz {
namespace {

// The search of the load handling: every agency, whatever its type and region.
Query startUpSearch() {
    SearchRequest everyAgency;
    everyAgency.ownRegionBox = 1;
    everyAgency.otherRegionsBox = 1;
    return prepareSearch(everyAgency).query;
}

// A view of the same bytes, not a copy: the input must outlive it. The length is carried along, so
// NUL bytes inside the input are kept.
std::string_view asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reads every field of every row by name, as the window's readers do, and keeps the first
// row's agency for the brand lookup.
void readEveryField(Recordset& rows, const std::vector<std::string_view>& columns,
                    std::vector<FieldValue>& firstAgency) {
    // The texts are thrown away; converting each value is the point, since damage may show only
    // when a field is turned into text.
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        for (std::string_view column : columns) {
            const FieldValue value = rows.Fields(column).Value;
            (void)value.toText();
        }
        if (firstAgency.empty()) {
            firstAgency = {rows.Fields("CDSIGLA").Value, rows.Fields("CDAGENCIA").Value};
        }
    }
    (void)rows.RecordCount();
    rows.Close();
}

// Made on the first call and kept for the life of the process, so that a run of many inputs does
// not create and remove a folder for each. Every input overwrites the same file.
const testing::TempDirectory& scratchDirectory() {
    static const testing::TempDirectory directory;
    return directory;
}

}  // namespace

void openAndSearchDatabaseFile(std::span<const std::uint8_t> input) {
    const std::filesystem::path file = scratchDirectory().writeFile("Agencias.mdb", asText(input));
    // A fresh engine each time: its cache knows files by their version, and two inputs
    // written within one clock tick may look alike. A file that keeps libmdb busy counts
    // as damaged after a shorter wait than the program's, so that a fuzzer moves on.
    JetEngine engine(JetEngineOptions{std::chrono::seconds(2)});
    // Only EngineError counts as an answer. A decoder's own exception that got past the engine
    // would leave this function and be kept as a finding.
    try {
        const auto database = engine.OpenDatabase(file.string(), false, true);
        std::vector<FieldValue> agency;
        const Query search = startUpSearch();
        readEveryField(*database->OpenRecordset(search.text, search.parameters),
                       {"DSTPAGENCI", "DSAGENCIA", "CDSUCUR", "CDAGENCIA", "CDSIGLA", "CAL1",
                        "TELEFONO", "FAX", "CDPOSTAL", "DSMUNI", "PAGINA_WEB", "IT_AGENCIA"},
                       agency);
        std::vector<FieldValue> unused;
        readEveryField(*database->OpenRecordset(brandCatalogueQuery, {}), {"DSMARCA"}, unused);
        if (agency.empty()) {
            agency = {FieldValue::text("RUDAX"), FieldValue::number(1)};
        }
        readEveryField(*database->OpenRecordset(agencyBrandsQuery, agency), {"DSMARCA"}, unused);
        database->Close();
    } catch (const EngineError&) {
        // The expected answer to a damaged file.
    }
}

namespace {

// Built on the first call and then shared as const by all queries. It is kept tiny so that each
// input runs fast, and its rows hold the awkward cases on purpose.
std::shared_ptr<const QueryableDatabase> smallDirectory() {
    static const auto database = [] {
        auto data = std::make_shared<DecodedDatabase>();
        ColumnBuilder name("DSAGENCIA", ColumnType::Text);
        ColumnBuilder sigla("CDSIGLA", ColumnType::Text);
        ColumnBuilder agency("CDAGENCIA", ColumnType::Number);
        ColumnBuilder branch("CDSUCUR", ColumnType::Number);
        ColumnBuilder type("TPAGENCIA", ColumnType::Text);
        ColumnBuilder regvol("IT_REGVOL", ColumnType::Text);
        // Two names that fold to the same text, an empty one, one made of pattern characters and
        // one with a character outside the 16-bit range, besides accented capitals and digits.
        const char* names[] = {"Viajes García", "VIAJES GARCIA", "Ñandú Tours", "",
                               "Peña 2000",     "Çà et là",      "[x]*?#",      "Über 𝄞 Reisen"};
        double code = 0;
        for (const char* text : names) {
            name.appendText(text);
            // The code is also the row number, so a few rows can be told apart: row 3 has no
            // CDSIGLA, row 2 is a branch and row 4 is of type MA. Every builder gets one value per
            // pass, which keeps the columns equally long.
            code == 3 ? sigla.appendNull() : sigla.appendText("RUDAX");
            agency.appendNumber(code);
            branch.appendNumber(code == 2 ? 1 : 0);
            type.appendText(code == 4 ? "MA" : "MI");
            regvol.appendText("S");
            ++code;
        }
        Table& agencias = data->addTable("Agencias");
        for (ColumnBuilder* column : {&name, &sigla, &agency, &branch, &type, &regvol}) {
            agencias.addColumn(std::move(*column).build());
        }
        ColumnBuilder brand("DSMARCA", ColumnType::Text);
        ColumnBuilder brandSigla("CDSIGLA", ColumnType::Text);
        ColumnBuilder brandAgency("CDAGENCIA", ColumnType::Number);
        // Agency 1 has a repeated brand and an empty one. Agency 2, added after the loop, has a
        // null brand, so that empty and null both occur.
        for (const char* text : {"Sol y Playa", "Esquí", "", "Sol y Playa"}) {
            brand.appendText(text);
            brandSigla.appendText("RUDAX");
            brandAgency.appendNumber(1);
        }
        brand.appendNull();
        brandSigla.appendText("RUDAX");
        brandAgency.appendNumber(2);
        Table& marcas = data->addTable("MARCAS");
        for (ColumnBuilder* column : {&brand, &brandSigla, &brandAgency}) {
            marcas.addColumn(std::move(*column).build());
        }
        return makeQueryable(std::move(data));
    }();
    return database;
}

// Gives one part more than there are NULs: "a\0b" gives a and b, and an empty text gives one empty
// part. The result is therefore never empty, and callers may take its front. The parts point into
// the input.
std::vector<std::string_view> splitAtNul(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t end = text.find('\0'); end != std::string_view::npos; end = text.find('\0')) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    return parts;
}

// A leading # makes a number: "#12.5" binds 12.5, and "#3x" binds 3 because reading stops at the
// x. When no number can be read, the value stays 0. Everything else is bound as text, unchanged.
FieldValue parameterOf(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return FieldValue::text(std::string(text));
    }
    double number = 0;
    std::from_chars(text.data() + 1, text.data() + text.size(), number);
    return FieldValue::number(number);
}

void runQueryText(std::string_view input) {
    // The first part is the query and each later one a parameter, in order. Their number need not
    // fit the query; a mismatch is one of the cases to try.
    const std::vector<std::string_view> parts = splitAtNul(input);
    std::vector<FieldValue> parameters;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        parameters.push_back(parameterOf(parts[i]));
    }
    const auto result = runQuery(smallDirectory(), parts.front(), parameters);
    for (std::size_t row = 0; row < result->rowCount(); ++row) {
        for (std::size_t column = 0; column < result->columnNames().size(); ++column) {
            (void)result->value(row, column).toText();
        }
    }
    (void)result->columnIndex("DSAGENCIA");
}

void matchPattern(std::string_view input) {
    // Cut at the first NUL, so the pattern holds none and reaches the query below as a single
    // parameter. Without a NUL the whole input is the pattern and the text is empty.
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? "" : input.substr(split + 1);
    const LikePattern compiled = LikePattern::compile(pattern);
    (void)compiled.matches(foldText(text));
    // The same pattern through a query, where its text is folded and bound.
    runQueryText(std::string("SELECT DSAGENCIA FROM Agencias WHERE DSAGENCIA Like ?") + '\0' +
                 std::string(pattern));
}

}  // namespace

void decodeJetImageInProcess(std::span<const std::uint8_t> input) {
    // Read as the decoding program reads a file: page by page from a descriptor.
    const jet::UniqueFd file(memfd_create("fuzz-input", MFD_CLOEXEC));
    // After a short write the file would be smaller than the size given to PagedFile, and a fault
    // found then would say nothing about the input, so the run is dropped.
    if (!file.valid() ||
        write(file.get(), input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        return;
    }
    // First the whole file as a single share, then each share of a split in three, so that the
    // ways of dividing the pages are tried on the same bytes.
    for (const jet::PageShare share : {jet::PageShare{0, 1}, {0, 3}, {1, 3}, {2, 3}}) {
        jet::PagedFile pages(file.get(), input.size());
        // Caught inside the loop, so damage met in one share does not keep the others from being
        // decoded.
        try {
            (void)jet::decodeJetImage(&pages, share);
        } catch (const jet::JetDecodeError&) {
            // The decoder's own answer to a damaged file.
        }
    }
}

// The first byte chooses the path, even for a query and odd for a pattern, and the rest is its
// input. One fuzz target thus covers both, and an empty input has no byte to choose with.
void runQueryOrPattern(std::span<const std::uint8_t> input) {
    if (input.empty()) {
        return;
    }
    const std::string_view rest = asText(input.subspan(1));
    try {
        if (input.front() % 2 == 0) {
            runQueryText(rest);
        } else {
            matchPattern(rest);
        }
    } catch (const EngineError&) {
        // The expected answer to a faulty query or pattern.
    }
}

void decodeJetTextValue(std::span<const std::uint8_t> input) {
    if (input.size() < 3) {
        return;
    }
    // Three bytes steer the run: the lowest bit of the first gives the form, and the next two the
    // limit, low byte first. The bytes 01 10 00 mean Cp1252 with a limit of 16 bytes.
    const auto form = (input[0] & 1) != 0 ? jet::JetTextForm::Cp1252 : jet::JetTextForm::Ucs2;
    const std::size_t limit = input[1] | (input[2] << 8);
    // Three bytes of valid text stand there beforehand, to show that the decoder appends and
    // leaves what it finds alone.
    const std::string before = "a\xC3\xB1";
    std::string text = before;
    jet::appendJetText(input.subspan(3), form, text, limit);
    // Cutting at the limit must not split a character. A limit below 3 is already passed by the
    // text in place, so the larger of the two is the bound, and nothing may be added then.
    if (!isValidUtf8(text) || text.compare(0, before.size(), before) != 0 ||
        text.size() > std::max(limit, before.size())) {
        throw std::logic_error("decoded text broken");
    }
}

namespace {

// `bytes` in memory aligned as a mapping is, which the tables read from it keep alive.
DecodedDatabase decodeAligned(std::string_view bytes) {
    // Whole 64-bit words give the alignment. The count is rounded up, so 17 bytes take 3 words,
    // and one spare word at least means there is memory even for an empty input. The decoder is
    // told the exact length, without the padding.
    auto memory = std::make_shared<std::vector<std::uint64_t>>(bytes.size() / 8 + 1);
    std::memcpy(memory->data(), bytes.data(), bytes.size());
    return jet::decodeTables({reinterpret_cast<const char*>(memory->data()), bytes.size()}, memory);
}

// Text must be valid UTF-8, empty when null, and no longer than its column allows, counted in
// characters and not bytes. Numbers must be finite, and a column of any other type may hold nulls
// only.
void requireSoundValue(const ColumnData& column, std::size_t row) {
    const bool sound = column.type() == ColumnType::Text
                           ? isValidUtf8(column.text(row)) &&
                                 (!column.isNull(row) || column.text(row).empty()) &&
                                 (column.maxCharacters() == ColumnData::noMaximum ||
                                  codePointCount(column.text(row)) <= column.maxCharacters())
                       : column.type() == ColumnType::Number ? std::isfinite(column.number(row))
                                                             : column.isNull(row);
    if (!sound) {
        throw std::logic_error("accepted answer holds an unsound value");
    }
}

std::string encoded(const DecodedDatabase& database) {
    // The words start as zero, so any byte the encoder leaves alone is the same in every encoding.
    // The comparison in checkDecoderAnswer needs that.
    auto memory = std::vector<std::uint64_t>(jet::encodedSize(database) / 8 + 1);
    const std::span out(reinterpret_cast<char*>(memory.data()), jet::encodedSize(database));
    jet::encodeTables(database, out);
    return std::string(out.data(), out.size());
}

}  // namespace

void checkDecoderAnswer(std::span<const std::uint8_t> input) {
    DecodedDatabase database;
    try {
        database = decodeAligned(asText(input));
    } catch (const jet::WireFormatError&) {
        return;  // the program's answer to a malformed answer
    }
    for (const Table& table : database.tables()) {
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            // Checked before any value is read, because the loop below goes by the table's row
            // count and would run past the end of a shorter column.
            if (table.column(c).size() != table.rowCount()) {
                throw std::logic_error("accepted answer with columns of different lengths");
            }
            for (std::size_t row = 0; row < table.rowCount(); ++row) {
                requireSoundValue(table.column(c), row);
            }
        }
    }
    // The encoding of the accepted tables is compared with its own second round, not with the
    // input. This decoding is outside the try above, so an encoding that our own reader rejects
    // also counts as a finding.
    const std::string again = encoded(database);
    if (encoded(decodeAligned(again)) != again) {
        throw std::logic_error("accepted answer does not read back the same");
    }
}

}  // namespace orvanta::fuzz
