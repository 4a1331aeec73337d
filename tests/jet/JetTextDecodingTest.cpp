// Our decoding of Jet text against crafted bytes, and against libmdb's own reading: every
// code unit, random byte strings, and every text and memo value of every shared fixture.
// The one difference allowed is a character beyond U+FFFF, which libmdb prints as "??".
// Also the null mask the reader reads of each fetched row, against libmdb's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/ColumnBuilder.h"
#include "data/jet/libmdb/JetCatalog.h"
#include "data/jet/libmdb/JetRowNulls.h"
#include "data/jet/libmdb/JetTableReader.h"
#include "data/jet/libmdb/JetTextDecoding.h"
#include "data/jet/libmdb/JetTextValues.h"
#include "data/jet/libmdb/LibMdb.h"
#include "data/jet/libmdb/MdbHandles.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::jet {
namespace {

using Bytes = std::vector<std::uint8_t>;
// A value in a fixture: its file name, table, column and row.
using ValuePlace = std::tuple<std::string, std::string, std::string, std::size_t>;

std::string decoded(const Bytes& bytes, JetTextForm form, std::size_t limit = 1000) {
    std::string out;
    // The limit counts bytes of UTF-8, not characters; the default leaves ample room for every
    // crafted value.
    appendJetText(bytes, form, out, limit);
    return out;
}

// The bytes are as a file stores them, the expected text is UTF-8.
struct CraftedCase {
    const char* what;
    JetTextForm form;
    Bytes bytes;
    std::string expected;
};

// Two-byte units are little-endian: AC 20 is U+20AC, expected as E2 82 AC, and 3D D8 00 DE is the
// pair D83D DE00, U+1F600, expected as F0 9F 98 80. After a leading FF FE each byte is a
// character, and a 00 byte switches between one-byte and two-byte mode. Some expected texts are
// split into adjacent literals because a hex escape takes every hex digit that follows: "\xAC" and
// "b" written together would be one escape.
const CraftedCase kCraftedCases[] = {
    {"plain UCS-2", JetTextForm::Ucs2, {'S', 0, 0xF1, 0, 0xAC, 0x20}, "S\xC3\xB1\xE2\x82\xAC"},
    {"odd length drops the last byte", JetTextForm::Ucs2, {'A', 0, 'B'}, "A"},
    {"a single byte", JetTextForm::Ucs2, {'A'}, ""},
    {"ends at U+0000", JetTextForm::Ucs2, {'A', 0, 0, 0, 'B', 0}, "A"},
    {"surrogate pair", JetTextForm::Ucs2, {0x3D, 0xD8, 0x00, 0xDE, '!', 0}, "\xF0\x9F\x98\x80!"},
    {"lone high surrogate", JetTextForm::Ucs2, {0x3D, 0xD8, 'A', 0}, "?A"},
    {"high surrogate at the end", JetTextForm::Ucs2, {'A', 0, 0x3D, 0xD8}, "A?"},
    {"high surrogate before U+0000", JetTextForm::Ucs2, {0x3D, 0xD8, 0, 0, 'A', 0}, "?"},
    {"lone low surrogate", JetTextForm::Ucs2, {0x00, 0xDE, 'A', 0}, "?A"},
    {"two high surrogates",
     JetTextForm::Ucs2,
     {0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE},
     "?\xF0\x9F\x98\x80"},
    {"U+FFFF and U+FFFE pass",
     JetTextForm::Ucs2,
     {0xFF, 0xFF, 0xFE, 0xFF},
     "\xEF\xBF\xBF\xEF\xBF\xBE"},
    {"compressed", JetTextForm::Ucs2, {0xFF, 0xFE, 'M', 0xE1, 's'}, "M\xC3\xA1s"},
    {"compressed marker alone", JetTextForm::Ucs2, {0xFF, 0xFE}, ""},
    {"compressed, switched to two bytes and back",
     JetTextForm::Ucs2,
     {0xFF, 0xFE, 'a', 0, 0xAC, 0x20, 0, 'b'},
     "a\xE2\x82\xAC"
     "b"},
    {"compressed, a low byte 00 switches back",
     JetTextForm::Ucs2,
     {0xFF, 0xFE, 'a', 0, 0x00, 0x01, 'c'},
     "a\x01"
     "c"},
    {"compressed, odd byte in two-byte mode dropped",
     JetTextForm::Ucs2,
     {0xFF, 0xFE, 'a', 0, 0xAC},
     "a"},
    {"compressed, a switch at the end", JetTextForm::Ucs2, {0xFF, 0xFE, 'a', 0}, "a"},
    {"compressed, double switch", JetTextForm::Ucs2, {0xFF, 0xFE, 0, 0, 'a'}, "a"},
    {"compressed, high bytes are Latin-1",
     JetTextForm::Ucs2,
     {0xFF, 0xFE, 0x80, 0x9F, 0xFF},
     "\xC2\x80\xC2\x9F\xC3\xBF"},
    {"compressed, pair across a double switch",
     JetTextForm::Ucs2,
     {0xFF, 0xFE, 0, 0x3D, 0xD8, 0, 0, 0x01, 0xDE},
     "\xF0\x9F\x98\x81"},
    {"compressed, lone surrogate then one-byte mode",
     JetTextForm::Ucs2,
     {0xFF, 0xFE, 0, 0x3D, 0xD8, 0, 0xDE},
     "?\xC3\x9E"},
    {"FE FF is no marker",
     JetTextForm::Ucs2,
     {0xFE, 0xFF, 'A', 0},
     "\xEF\xBF\xBE"
     "A"},
    {"CP1252 ASCII and Latin-1",
     JetTextForm::Cp1252,
     {'N', 0xF1, 0xE9, 0xA0, 0xFF},
     "N\xC3\xB1\xC3\xA9\xC2\xA0\xC3\xBF"},
    {"CP1252 0x80-0x9F",
     JetTextForm::Cp1252,
     {0x80, 0x82, 0x8A, 0x99, 0x9F},
     "\xE2\x82\xAC\xE2\x80\x9A\xC5\xA0\xE2\x84\xA2\xC5\xB8"},
    {"CP1252 undefined bytes", JetTextForm::Cp1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D}, "?????"},
    {"CP1252 ends at a 00 byte", JetTextForm::Cp1252, {'A', 0, 'B'}, "A"},
    {"CP1252 takes FF FE as text", JetTextForm::Cp1252, {0xFF, 0xFE}, "\xC3\xBF\xC3\xBE"},
};

TEST(JetTextDecoding, DecodesCraftedValues) {
    for (const CraftedCase& c : kCraftedCases) {
        EXPECT_EQ(decoded(c.bytes, c.form), c.expected) << c.what;
    }
}

TEST(JetTextDecoding, CutsAtTheLimitBeforeACharacterThatWouldNotFit) {
    // Each euro sign takes three bytes of UTF-8. With a limit of 7 two of them fill 6 bytes and a
    // third would need 9, so it is left out whole; with a limit of 2 not even one fits.
    const Bytes euros = {0xAC, 0x20, 0xAC, 0x20, 0xAC, 0x20};
    EXPECT_EQ(decoded(euros, JetTextForm::Ucs2, 7), "\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(decoded(euros, JetTextForm::Ucs2, 2), "");
    EXPECT_EQ(decoded({0x80, 'a'}, JetTextForm::Cp1252, 3), "\xE2\x82\xAC");
    // Appends after what the buffer holds, the limit counting it too.
    std::string out = "ab";
    // Two bytes are already held, so a limit of 4 leaves room for "cd" and drops the "e". The next
    // call finds the buffer full and must leave it unchanged.
    appendJetText(Bytes{0xFF, 0xFE, 'c', 'd', 'e'}, JetTextForm::Ucs2, out, 4);
    EXPECT_EQ(out, "abcd");
    appendJetText(Bytes{'x', 0}, JetTextForm::Ucs2, out, 4);
    EXPECT_EQ(out, "abcd");
}

// What libmdb's own conversion makes of `bytes` in the file `mdb` reads.
std::string libmdbConversion(MdbHandle* mdb, const Bytes& bytes) {
    // The buffer starts zeroed and the length is searched only up to its last byte but one, so the
    // result ends at the first 00 and never runs past the buffer, whatever the conversion wrote.
    std::vector<char> out(kBindSize);
    mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(bytes.data()), bytes.size(), out.data(),
                      out.size());
    return {out.data(), strnlen(out.data(), out.size() - 1)};
}

// `text` with each character beyond U+FFFF as libmdb prints it.
std::string withPairsAsLibmdbPrintsThem(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xF8) == 0xF0) {
            out += "??";
            at += 3;
        } else {
            out += text[at];
        }
    }
    return out;
}

// The code page's place in the header, which is stored XORed with a fixed key stream: a
// change of the plain value is the same change of the stored bytes.
constexpr std::size_t kCodePageOffset = 0x3C;

// Holds a fixture in memory with a libmdb handle opened over that image, so a changed code page
// never touches the file on disk. Callers must check that mdb() is not null before they use
// form(), which reads through it.
class OpenFixture {
  public:
    // `otherCodePage`, when not 0, replaces the file's code page 1252.
    explicit OpenFixture(const std::filesystem::path& path, std::uint16_t otherCodePage = 0) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        image_.resize(bytes.size());
        std::memcpy(image_.data(), bytes.data(), bytes.size());
        // Both bytes of the code page must lie inside the image; a shorter one is left unchanged.
        if (otherCodePage != 0 && image_.size() > kCodePageOffset + 1) {
            // This works only for a file whose code page is 1252 now. For 1251 the change is
            // 0x04E3 ^ 0x04E4 = 0x0007, so the low byte, stored first, is XORed with 07 and the
            // high byte with 00.
            const std::uint16_t change = otherCodePage ^ 1252;
            image_[kCodePageOffset] ^= static_cast<std::byte>(change & 0xFF);
            image_[kCodePageOffset + 1] ^= static_cast<std::byte>(change >> 8);
        }
        handle_ = std::make_unique<MdbDatabaseHandle>(std::span<std::byte>(image_));
        if (*handle_) {
            // libmdb fills bound buffers up to this size, so it must match the size of the buffers
            // that compareTable binds.
            mdb_set_bind_size(handle_->get(), kBindSize);
        }
    }
    MdbHandle* mdb() const { return handle_->get(); }
    JetTextForm form() const {
        // The form follows from the format version alone: a Jet 3 file changed to another code
        // page still gives Cp1252 here.
        return mdb()->f->jet_version == MDB_VER_JET3 ? JetTextForm::Cp1252 : JetTextForm::Ucs2;
    }

  private:
    // The handle gets a span, which does not own its bytes. Members are destroyed in reverse
    // order, so the image has to be declared before the handle to outlive it.
    std::vector<std::byte> image_;
    std::unique_ptr<MdbDatabaseHandle> handle_;
};

std::vector<std::filesystem::path> sharedFixtureFiles() {
    std::vector<std::filesystem::path> files;
    const auto directory = orvanta::testing::sharedFixturesDirectory();
    if (!directory) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*directory)) {
        const auto extension = entry.path().extension();
        if (extension == ".mdb" || extension == ".accdb") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the files come in the same order
    // on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// One fixture of each format, or none when the shared fixtures are absent.
std::vector<std::filesystem::path> oneFixturePerForm() {
    std::vector<std::filesystem::path> files;
    for (const char* name : {"access/V1997_testV1997.mdb", "access/V2003_testUnicodeCompV2003.mdb",
                             "access/V2007_test2V2007.accdb"}) {
        // A fixture that is missing is left out by itself, so the list can lack one format and
        // still hold the others.
        if (const auto file = orvanta::testing::sharedFixture(name)) {
            files.push_back(*file);
        }
    }
    return files;
}

TEST(JetTextDecoding, AgreesWithLibmdbOnEveryCodeUnitAndByte) {
    const auto files = oneFixturePerForm();
    if (files.empty()) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    for (const auto& file : files) {
        const OpenFixture fixture(file);
        ASSERT_NE(fixture.mdb(), nullptr) << file;
        // For Jet 3 the comparison rests on this: our one-byte form is CP1252, while libmdb
        // converts by the code page the file names.
        ASSERT_EQ(fixture.mdb()->f->code_page, 1252) << file;
        const bool jet3 = fixture.form() == JetTextForm::Cp1252;
        // Unit 0 is left out because it ends a text. No value here can form a surrogate pair, so
        // both readings must be equal as they stand, without the allowance for characters beyond
        // U+FFFF.
        for (unsigned unit = 1; unit < (jet3 ? 0x100u : 0x10000u); ++unit) {
            // Each unit alone, after a compressed run, and in a compressed two-byte stretch.
            const auto low = static_cast<std::uint8_t>(unit);
            const auto high = static_cast<std::uint8_t>(unit >> 8);
            // The trailing letters show whether decoding went on correctly after the unit. For
            // 0x20AC the compressed value is FF FE 78 00 AC 20 00 79, read as "x", the euro sign
            // and "y". For 0x0100 the low byte 00 switches back to one-byte mode, 01 is a
            // character, the next 00 switches again and the lone "y" is dropped. The unit 0xFEFF
            // stored alone is just the compression marker and gives an empty text.
            const std::vector<Bytes> values =
                jet3 ? std::vector<Bytes>{{low, 'x'}}
                     : std::vector<Bytes>{{low, high}, {0xFF, 0xFE, 'x', 0, low, high, 0, 'y'}};
            for (const Bytes& value : values) {
                ASSERT_EQ(decoded(value, fixture.form()), libmdbConversion(fixture.mdb(), value))
                    << file << " unit " << std::hex << unit;
            }
        }
    }
}

// Bytes biased towards what makes the forms interesting: 00, FF FE, surrogates.
Bytes randomValue(std::mt19937& random) {
    static constexpr std::uint8_t kTelling[] = {0x00, 0xFF, 0xFE, 0xD8, 0xDC, 0xDE, 0x20, 0x80};
    Bytes value(std::uniform_int_distribution<std::size_t>(0, 40)(random));
    for (std::uint8_t& byte : value) {
        // One draw serves three choices: its remainder by 3 sends about a third of the bytes to
        // the table, the bits from 8 up pick the entry there, and bits 16 to 23 give the byte
        // otherwise.
        const auto pick = random();
        byte = pick % 3 == 0 ? kTelling[(pick >> 8) % std::size(kTelling)]
                             : static_cast<std::uint8_t>(pick >> 16);
    }
    // About half of the values that are not empty get the marker in front, which makes them at
    // most 42 bytes long. In a Jet 3 file the same two bytes are ordinary text.
    if (!value.empty() && random() % 2 == 0) {
        value.insert(value.begin(), {0xFF, 0xFE});
    }
    return value;
}

TEST(JetTextDecoding, AgreesWithLibmdbOnRandomBytesButForCharactersBeyondTheBmp) {
    const auto files = oneFixturePerForm();
    if (files.empty()) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    // The fixed seed repeats the same values on each run with the same standard library. The
    // generator carries on from file to file, so the values a file gets depend on the files before
    // it.
    std::mt19937 random(14);
    for (const auto& file : files) {
        const OpenFixture fixture(file);
        ASSERT_NE(fixture.mdb(), nullptr) << file;
        for (int i = 0; i < 20000; ++i) {
            const Bytes value = randomValue(random);
            // Our limit equals the longest text libmdbConversion can return, so the two sides have
            // the same room.
            const std::string ours = decoded(value, fixture.form(), kBindSize - 1);
            ASSERT_EQ(withPairsAsLibmdbPrintsThem(ours), libmdbConversion(fixture.mdb(), value))
                << file << " value " << i;
        }
    }
}

// The values where ours and libmdb's reading differ, each by a character beyond U+FFFF:
// (fixture file name, table, column, row). None of the shared fixtures holds one today.
const std::set<ValuePlace> kBeyondBmpValues = {};

// libmdb is given the addresses of the buffer's bytes and of the length and writes to them on
// every fetch, so an object must stay in place once its column is bound.
struct BoundColumn {
    MdbColumn* column;
    std::vector<char> buffer = std::vector<char>(kBindSize);
    int length = 0;
};

// Reads `table` as libmdb binds it, checking ours against it value by value; returns how
// many values it compared and adds those that differ beyond the BMP to `beyondBmp`.
std::size_t compareTable(MdbHandle* mdb, MdbCatalogEntry& entry, const std::string& file,
                         std::set<ValuePlace>& beyondBmp) {
    MdbTableHandle owner;
    owner.reset(mdb_read_table(&entry));
    MdbTableDef* table = owner.get();
    // The order matters: the table is tested for null before it is used, and its columns are read
    // before anything below looks at them. An unreadable table counts as a failure, but the caller
    // goes on with the next one.
    if (table == nullptr || table->usage_map == nullptr || mdb_read_columns(table) == nullptr) {
        ADD_FAILURE() << file << " " << entry.object_name << ": unreadable";
        return 0;
    }
    std::vector<BoundColumn> bound;
    // Room for every column up front means emplace_back never reallocates, which would leave
    // libmdb writing to the old address of each length.
    bound.reserve(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (column->col_type == MDB_TEXT || column->col_type == MDB_MEMO) {
            BoundColumn& b = bound.emplace_back(BoundColumn{column});
            // libmdb counts columns from 1 when binding, while the array counts from 0.
            mdb_bind_column(table, static_cast<int>(i) + 1, b.buffer.data(), &b.length);
        }
    }
    mdb_rewind_table(table);
    JetTextValues ours;
    // Within this function the name means this builder and hides the helper function above. It
    // keeps the values of all rows, so the latest is always its last entry.
    ColumnBuilder decoded("", ColumnType::Text);
    std::size_t compared = 0;
    for (std::size_t row = 0; mdb_fetch_row(table); ++row) {
        for (BoundColumn& b : bound) {
            const std::string libmdb(b.buffer.data(), strnlen(b.buffer.data(), kBindSize - 1));
            // A value without bytes, null or empty, must still add an entry: otherwise the read of
            // the last entry below would return the value before it. Both compare as an empty text
            // here, since null masks have a test of their own.
            if (b.column->cur_value_len > 0) {
                ours.append(*mdb, *b.column, kBindSize - 1, decoded);
            } else {
                decoded.appendText({});
            }
            const std::string mine(decoded.rows().textAt(decoded.size() - 1));
            ++compared;
            if (mine == libmdb) {
                continue;
            }
            // Reached only when the texts differ. A difference made up entirely of characters
            // beyond U+FFFF passes this check and is noted for the caller; any other fails here,
            // and is noted too.
            EXPECT_EQ(withPairsAsLibmdbPrintsThem(mine), libmdb)
                << file << " " << table->name << "." << b.column->name << " row " << row;
            beyondBmp.emplace(file, table->name, b.column->name, row);
        }
    }
    return compared;
}

TEST(JetTextDecoding, ReadsEveryTextAndMemoOfEverySharedFixtureAsLibmdbDoes) {
    const auto files = sharedFixtureFiles();
    if (files.empty()) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    std::set<ValuePlace> beyondBmp;
    std::size_t compared = 0;
    for (const auto& path : files) {
        const OpenFixture fixture(path);
        ASSERT_NE(fixture.mdb(), nullptr) << path;
        for (UserTableEntry& table : readUserTableEntries(fixture.mdb())) {
            compared += compareTable(fixture.mdb(), *table.entry, path.filename(), beyondBmp);
        }
    }
    // Keeps the test from passing because the tables turned out to hold little or nothing to
    // compare.
    EXPECT_GT(compared, 10000u);
    // The sets must match exactly, so a fixture that brings in a character beyond U+FFFF fails
    // until its place is listed, and so does a listed place that no longer differs.
    EXPECT_EQ(beyondBmp, kBeyondBmpValues);
}

// Every value of a table: the reader's reading of the null mask of each fetched row against
// the mask that cracking the row again gives. Returns how many values the mask told.
std::size_t compareRowNulls(MdbHandle* mdb, MdbCatalogEntry& entry, const std::string& file) {
    MdbTableHandle owner;
    owner.reset(mdb_read_table(&entry));
    MdbTableDef* table = owner.get();
    if (table == nullptr || table->usage_map == nullptr || mdb_read_columns(table) == nullptr) {
        ADD_FAILURE() << file << " " << entry.object_name << ": unreadable";
        return 0;
    }
    std::vector<MdbField> fields(table->num_cols);
    FetchedRowNulls nulls;
    std::size_t told = 0;
    mdb_rewind_table(table);
    for (std::size_t row = 0; mdb_fetch_row(table); ++row) {
        // Has to follow each fetch and come before the first isNull, so that the answers are about
        // the row just fetched.
        nulls.nextRow();
        int start = 0;
        std::size_t size = 0;
        // mdb_fetch_row has already moved cur_row past the row it returned, hence the minus 1.
        EXPECT_EQ(mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size), 0);
        // libmdb keeps flags in the top bits of a row's offset; the mask leaves the low 13 bits,
        // the place within the page.
        EXPECT_GE(mdb_crack_row(table, start & 0x1fff, size, fields.data()), 0);
        for (const MdbField& field : fields) {
            const auto* column =
                static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, field.colnum));
            // The condition asks whether there is an answer, not whether the value is null: an
            // answer of false is checked and counted as well.
            if (const std::optional<bool> isNull = nulls.isNull(*table, *column)) {
                EXPECT_EQ(*isNull, field.is_null != 0)
                    << file << " " << table->name << "." << column->name << " row " << row;
                ++told;
            }
        }
    }
    return told;
}

// A file of our own writer's with empty texts beside nulls, which the shared fixtures lack.
std::filesystem::path writeEmptyTextsAndNulls(const testing::TempDirectory& directory) {
    WriterTable table{"Textos", {{"Uno", WriterType::Text, 40}, {"Dos", WriterType::Long}}, {}};
    for (int i = 0; i < 300; ++i) {
        // The remainder by 3 gives null, "" and "ñ" in turn, 100 rows of each. The number is null
        // at every fifth row, so all six combinations occur within 15 rows: row 0 is null in both
        // columns, row 1 holds "" and 1, row 10 holds "" beside a null number.
        FieldValue text = i % 3 == 0 ? FieldValue::null() : FieldValue::text(i % 3 == 1 ? "" : "ñ");
        FieldValue number = i % 5 == 0 ? FieldValue::null() : FieldValue::number(i);
        table.rows.push_back({std::move(text), std::move(number)});
    }
    return directory.writeDatabase("Textos.mdb", {table});
}

TEST(FetchedRowNulls, ReadsEveryJet4RowsNullMaskAsCrackingTheRowAgainDoes) {
    // Declared first so that it outlives the reading of the file written into it.
    const testing::TempDirectory directory;
    auto files = sharedFixtureFiles();
    // Tested before our own file is added; afterwards the list could never be empty, and absent
    // fixtures would go unnoticed.
    if (files.empty()) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    files.push_back(writeEmptyTextsAndNulls(directory));
    for (const auto& path : files) {
        const OpenFixture fixture(path);
        ASSERT_NE(fixture.mdb(), nullptr) << path;
        std::size_t told = 0;
        std::size_t values = 0;
        for (UserTableEntry& table : readUserTableEntries(fixture.mdb())) {
            told += compareRowNulls(fixture.mdb(), *table.entry, path.filename());
            // Counts tables, not values: it serves only to tell whether the file has a user table
            // at all.
            values += 1;
        }
        // Jet 3 rows are left to the crack.
        if (fixture.form() == JetTextForm::Ucs2 && values > 0) {
            // A reader that declined to answer for every value would never disagree with the
            // crack; requiring at least one answer per file rules that out.
            EXPECT_GT(told, 0u) << path;
        }
    }
}

// libmdb converts Jet 3 text of other code pages through iconv, and so do we then.
TEST(JetTextDecoding, KeepsLibmdbsConversionForAJet3FileOfAnotherCodePage) {
    const auto path = orvanta::testing::sharedFixture("access/V1997_test2V1997.mdb");
    if (!path) {
        ORVANTA_SHARED_FIXTURE_MISSING();
    }
    const OpenFixture fixture(*path, 1251);
    ASSERT_NE(fixture.mdb(), nullptr);
    // Shows that the changed header bytes decode to the new code page; without this the comparison
    // could run on 1252 and prove nothing about other code pages.
    ASSERT_EQ(fixture.mdb()->f->code_page, 1251);
    std::set<ValuePlace> beyondBmp;
    std::size_t compared = 0;
    for (UserTableEntry& table : readUserTableEntries(fixture.mdb())) {
        compared += compareTable(fixture.mdb(), *table.entry, path->filename(), beyondBmp);
    }
    EXPECT_GT(compared, 0u);
    // Code page 1251 has no character beyond U+FFFF, so the two readings must be identical, with
    // no difference to allow for.
    EXPECT_TRUE(beyondBmp.empty());
}

}  // namespace
}  // namespace orvanta::jet
