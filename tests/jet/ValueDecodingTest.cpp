// Values at the edges of what Jet stores, written by our own writer and read back
// through libmdb: exact numbers, dates, null apart from "", long accented texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

using jet::WriterType;

FieldValue text(std::string value) {
    return FieldValue::text(std::move(value));
}
FieldValue number(double value) {
    return FieldValue::number(value);
}

// Counts pieces, not bytes: "ñ" takes two bytes in UTF-8, so 255 of them make 510 bytes. Zero or
// fewer times gives an empty text.
std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// The two lists differ only in the date, which is written as a count of days and read back as
// text.
struct ValueCase {
    std::vector<FieldValue> written;  // Texto, Entero, Real, Fecha (a day count)
    std::vector<FieldValue> read;
};

const std::vector<ValueCase>& valueCases() {
    // Day 0 is 1899-12-30, and the fraction is the time of day. In a negative date the fraction
    // still counts forward: -1.25 is one day back, 1899-12-29, plus a quarter of a day, 06:00. The
    // fraction .999988426 is 86399 of 86400 seconds, hence 23:59:59. The whole numbers include
    // both ends of the 32-bit range, and 5e-324 is the smallest positive double.
    static const std::vector<ValueCase> cases = {
        {{text(repeated("ñ", 255)), number(2147483647), number(0.30000000000000004),
          number(33677.5)},
         {text(repeated("ñ", 255)), number(2147483647), number(0.30000000000000004),
          text("1992-03-14 12:00:00")}},
        {{text(""), number(-2147483648.0), number(-1234.5), number(-1.25)},
         {text(""), number(-2147483648.0), number(-1234.5), text("1899-12-29 06:00:00")}},
        {{FieldValue::null(), FieldValue::null(), FieldValue::null(), FieldValue::null()},
         {FieldValue::null(), FieldValue::null(), FieldValue::null(), FieldValue::null()}},
        {{text("€ 20 — Ā"), number(0), number(1e300), number(2958465.999988426)},
         {text("€ 20 — Ā"), number(0), number(1e300), text("9999-12-31 23:59:59")}},
        {{text("Cigüeña «Ñ»"), number(-7), number(5e-324), number(0)},
         {text("Cigüeña «Ñ»"), number(-7), number(5e-324), text("1899-12-30 00:00:00")}},
    };
    return cases;
}

std::filesystem::path writeValues(const TempDirectory& directory) {
    // The columns must stay in the order of the values in ValueCase, as each row is passed on as
    // it is.
    jet::WriterTable table{"Valores",
                           {{"Texto", WriterType::Text, 255},
                            {"Entero", WriterType::Long},
                            {"Real", WriterType::Double},
                            {"Fecha", WriterType::DateTime}},
                           {}};
    for (const ValueCase& c : valueCases()) {
        table.rows.push_back(c.written);
    }
    return directory.writeDatabase("Valores.mdb", {table});
}

void expectValuesReadExactly(const std::filesystem::path& file) {
    JetEngine engine;
    const auto database = engine.OpenDatabase(file.string(), true, true);
    const auto rows = readRows(*database, "SELECT Texto, Entero, Real, Fecha FROM Valores", {},
                               {"Texto", "Entero", "Real", "Fecha"});
    // Row i is compared with case i although the query has no ORDER BY, so the rows must come back
    // in the order written.
    ASSERT_EQ(rows.size(), valueCases().size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const FieldValue& expected = valueCases()[row].read[column];
            EXPECT_EQ(rows[row][column], expected) << "row " << row << " column " << column << ": «"
                                                   << rows[row][column].toText() << "»";
        }
    }
}

TEST(ValueDecoding, ReadsNumbersDatesAndTextsExactlyWithNullApartFromEmpty) {
    TempDirectory directory;
    expectValuesReadExactly(writeValues(directory));
}

// Restores an environment variable at scope end.
class EnvironmentGuard {
  public:
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. The name is kept only as a pointer and must outlive the guard, as a literal does.
    EnvironmentGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        setenv(name, value, 1);
    }
    // A variable that was not set is removed again, while one that was set to an empty text gets
    // that empty text back.
    ~EnvironmentGuard() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(ValueDecoding, NeitherTheLocaleNorLibmdbsVariablesChangeWhatIsRead) {
    TempDirectory directory;
    // Written before the variables and the locale change, so that only the reading is exposed to
    // them.
    const auto file = writeValues(directory);
    const EnvironmentGuard charset("MDBICONV", "ISO-8859-1");
    const EnvironmentGuard jet3("MDB_JET3_CHARSET", "CP437");
    const EnvironmentGuard debug("MDBOPTS", "debug_row");
    const EnvironmentGuard path("MDBPATH", directory.path().c_str());
    // Copied at once, because a later setlocale call may overwrite the text this pointer refers
    // to.
    const std::string previousLocale = std::setlocale(LC_ALL, nullptr);
    // A locale with a decimal comma, where one is installed.
    for (const char* locale : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, locale) != nullptr) {
            break;
        }
    }
    // If none of the locales is installed, the check still runs under the current one with the
    // variables set.
    expectValuesReadExactly(file);
    // Reached even when a check above fails, since a fatal failure there returns only from that
    // function. Later tests thus get the former locale.
    std::setlocale(LC_ALL, previousLocale.c_str());
}

}  // namespace
}  // namespace orvanta::testing
