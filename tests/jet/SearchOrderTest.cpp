// The program's two search queries on the shared fixture: the rows a Spanish reader
// expects, in the order the reader expects, computed here independently with ICU.
#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <memory>

#include "FixtureDescription.h"
#include "JetTestSupport.h"
#include "data/jet/JetEngine.h"
#include "support/SharedFixtures.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

// Letter case ignored and the acute accent dropped, as the engine's text comparison does.
std::string folded(const FieldValue& value) {
    // Works on the decomposed form: NFD splits "á" into "a" and U+0301, so leaving out that one
    // mark gives "a". Other marks stay, which keeps "ñ" (n and U+0303) apart from "n". The result
    // remains decomposed, so a folded text may only be compared with another folded text.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposition = icu::Normalizer2::getNFDInstance(status);
    const icu::UnicodeString decomposed =
        decomposition->normalize(icu::UnicodeString::fromUTF8(value.toText()), status);
    icu::UnicodeString plain;
    // Goes through UTF-16 units, not whole characters. A surrogate pair comes through intact,
    // since neither of its halves can equal 0x0301.
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        if (decomposed[i] != 0x0301) {
            plain.append(decomposed[i]);
        }
    }
    std::string out;
    plain.foldCase().toUTF8String(out);
    return out;
}

// Gives each test its own copy of the fixture, opened through the engine, beside the JSON
// description from which the expected rows are worked out without the engine.
class SearchOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto database = sharedFixture("realistic-3k.mdb");
        const auto description = sharedFixture("realistic-3k.json");
        // Both files are needed, and the lines below dereference both optionals, so nothing past
        // this block may run with either one absent.
        if (!database || !description) {
            ORVANTA_SHARED_FIXTURE_MISSING();
        }
        described_ = readFixtureDescription(*description);
        // A copy: the shared file itself may be open, exclusively, in another test.
        const auto copy = directory_.writeFile("realistic-3k.mdb", fileContents(*database));
        database_ = engine_.OpenDatabase(copy.string(), true, true);
        UErrorCode status = U_ZERO_ERROR;
        // The caller owns what createInstance returns, so it goes straight into the unique_ptr. A
        // fatal failure here in SetUp keeps the test body from running without a collator.
        collator_.reset(icu::Collator::createInstance(icu::Locale("es"), status));
        ASSERT_TRUE(U_SUCCESS(status));
    }

    // The call to at() throws for a table the description lacks, where operator[] would quietly
    // add an empty one.
    const DescribedTable& table(const std::string& name) { return described_.at(name); }
    // An unknown name gives columns.size(), one past the last index. The callers index with the
    // result directly, so they must pass names the table has.
    static std::size_t columnOf(const DescribedTable& table, const std::string& name) {
        return static_cast<std::size_t>(
            std::find(table.columns.begin(), table.columns.end(), name) - table.columns.begin());
    }
    const FieldValue& agencyValue(std::size_t row, const std::string& column) {
        const DescribedTable& agencies = table("Agencias");
        return agencies.rows[row][columnOf(agencies, column)];
    }
    // The counterpart of IT_REGVOL = 'S' in the queries. Folding lets "s" count as well as "S", in
    // keeping with the engine's comparison.
    bool listed(std::size_t row) { return folded(agencyValue(row, "IT_REGVOL")) == "s"; }

    // The values follow the order of directoryRecordColumns(), the same list readRows is given, so
    // position i means the same column in expected and read records. before() relies on positions
    // 1 and 2 of it.
    std::vector<FieldValue> directoryRecord(std::size_t row) {
        std::vector<FieldValue> record;
        for (const std::string& column : directoryRecordColumns()) {
            record.push_back(agencyValue(row, column));
        }
        return record;
    }

    // DSAGENCIA in Spanish order, then CDSUCUR; rows equal in both may come in any order.
    bool before(const std::vector<FieldValue>& a, const std::vector<FieldValue>& b) {
        UErrorCode status = U_ZERO_ERROR;
        const auto name = [](const std::vector<FieldValue>& r) {
            return icu::UnicodeString::fromUTF8(r[1].toText());
        };
        // The collator decides first, and the branch number counts only when it finds the names
        // equal. Branches are compared as numbers: 2 comes before 10, which a text comparison
        // would reverse.
        const UCollationResult order = collator_->compare(name(a), name(b), status);
        return order != UCOL_EQUAL ? order == UCOL_LESS : a[2].numberValue() < b[2].numberValue();
    }

    // Checks the order and the contents separately, because rows that tie on both sort keys may
    // come back in either order. The expected rows can be passed unsorted, as they are taken by
    // value and sorted here.
    void expectSearchResult(const std::string& query, const std::vector<FieldValue>& parameters,
                            std::vector<std::vector<FieldValue>> expected) {
        const auto rows = readRows(*database_, query, parameters, directoryRecordColumns());
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const auto& a, const auto& b) { return before(a, b); });
        // Must be fatal: the loop below indexes both vectors with the same i.
        ASSERT_EQ(rows.size(), expected.size()) << query;
        ASSERT_FALSE(rows.empty()) << "a search that finds nothing proves little: " << query;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Two records pass when neither sorts before the other, that is, when name and branch
            // number tie. A difference in any other column goes unnoticed here and is left to the
            // comparison of all values at the end.
            EXPECT_FALSE(before(rows[i], expected[i]) || before(expected[i], rows[i]))
                << "row " << i << ": «" << rows[i][1].toText() << "» " << rows[i][2].toText()
                << ", expected «" << expected[i][1].toText() << "» " << expected[i][2].toText();
        }
        // Makes one text of each record and sorts the texts, so that the comparison ignores order
        // but still counts duplicates. A null is written as \N to keep it apart from an empty
        // text: a null followed by "x" becomes \N, tab, x, tab.
        const auto everyValue = [](const std::vector<std::vector<FieldValue>>& r) {
            std::vector<std::string> texts;
            for (const auto& record : r) {
                std::string text;
                for (const FieldValue& v : record) {
                    text += (v.isNull() ? "\\N" : v.toText()) + "\t";
                }
                texts.push_back(text);
            }
            std::sort(texts.begin(), texts.end());
            return texts;
        };
        EXPECT_EQ(everyValue(rows), everyValue(expected)) << query;
    }

    // The order of these members matters at teardown, since they are destroyed from the last to
    // the first: the database handle goes before the engine, and both go before the directory that
    // holds the copied file.
    TempDirectory directory_;
    JetEngine engine_;
    std::shared_ptr<Database> database_;
    std::map<std::string, DescribedTable> described_;
    std::unique_ptr<icu::Collator> collator_;
};

// Ends in an open WHERE, to which the plain search adds its own column and conditions.
const std::string kRecord =
    "SELECT DSTPAGENCI, DSAGENCIA, CDSUCUR, CDAGENCIA, CDSIGLA, CAL1, TELEFONO, FAX, CDPOSTAL, "
    "DSMUNI, "
    "PAGINA_WEB, IT_AGENCIA FROM Agencias WHERE ";
const std::string kOrder = " ORDER BY DSAGENCIA, CDSUCUR";

struct PlainSearch {
    std::string column;
    std::string text;      // as the search leaves it after accent folding
    std::string typeCode;  // "" for any type
    int region;            // 0 any, 1 Valdoria only, -1 other regions only

    // Starts each condition with AND because it follows one already written. For type "MI" and
    // region 1 the result is AND TPAGENCIA = 'MI' AND CDSIGLA = 'RUDAX'. The code is placed
    // between quotes as it stands, so it must not contain a quote itself.
    std::string conditions() const {
        std::string filters = typeCode.empty() ? "" : " AND TPAGENCIA = '" + typeCode + "'";
        return filters + (region == 1    ? " AND CDSIGLA = 'RUDAX'"
                          : region == -1 ? " AND CDSIGLA <> 'RUDAX'"
                                         : "");
    }
};

TEST_F(SearchOrder, PlainSearchesListTheMatchingRegisteredOfficesInSpanishOrder) {
    // An empty text turns into the pattern "**", which fits every value that is not null. The lone
    // apostrophe travels as a parameter, so it needs no doubling in the SQL.
    const PlainSearch searches[] = {
        {"DSAGENCIA", "viajes", "", 0}, {"DSAGENCIA", "garcIa", "", 0}, {"DSAGENCIA", "", "MI", 1},
        {"DSMUNI", "Cáceres", "", 0},   {"CAL1", "c/ ", "", -1},        {"CDPOSTAL", "06", "MM", 0},
        {"DSAGENCIA", "'", "", 0},
    };
    for (const PlainSearch& search : searches) {
        const std::string needle = folded(FieldValue::text(search.text));
        std::vector<std::vector<FieldValue>> expected;
        for (std::size_t row = 0; row < table("Agencias").rows.size(); ++row) {
            const FieldValue& searched = agencyValue(row, search.column);
            const std::string sigla = folded(agencyValue(row, "CDSIGLA"));
            // A null CDSIGLA fits only region 0, because in SQL neither = nor <> is true of a
            // null. For region -1 the two sides of the comparison are both false when the letters
            // are not "rudax", so the row fits.
            const bool regionFits =
                search.region == 0 || (!agencyValue(row, "CDSIGLA").isNull() &&
                                       (sigla == "rudax") == (search.region == 1));
            if (listed(row) && !searched.isNull() &&
                folded(searched).find(needle) != std::string::npos &&
                (search.typeCode.empty() || folded(agencyValue(row, "TPAGENCIA")) ==
                                                folded(FieldValue::text(search.typeCode))) &&
                regionFits) {
                expected.push_back(directoryRecord(row));
            }
        }
        // The column name has to be joined into the text, since a parameter can stand for a value
        // but not for a column.
        std::string query = kRecord;
        query.append(search.column)
            .append(" Like ? AND IT_REGVOL = 'S'")
            .append(search.conditions())
            .append(kOrder);
        // The asterisks are Jet's wildcard for any run of characters, so Like looks for the text
        // anywhere in the value, just as find() does above.
        expectSearchResult(query, {FieldValue::text("*" + search.text + "*")}, expected);
    }
}

TEST_F(SearchOrder, BrandSearchesListEveryOfficeOfTheAgenciesThatSellTheBrand) {
    const std::string query =
        "SELECT Agencias.DSTPAGENCI, Agencias.DSAGENCIA, Agencias.CDSUCUR, Agencias.CDAGENCIA, "
        "Agencias.CDSIGLA, "
        "Agencias.CAL1, Agencias.TELEFONO, Agencias.FAX, Agencias.CDPOSTAL, Agencias.DSMUNI, "
        "Agencias.PAGINA_WEB, "
        "Agencias.IT_AGENCIA FROM Agencias, MARCAS WHERE MARCAS.DSMARCA = ? AND "
        "MARCAS.CDAGENCIA = Agencias.CDAGENCIA AND Agencias.CDSIGLA = MARCAS.CDSIGLA AND "
        "Agencias.IT_REGVOL = 'S' ORDER BY Agencias.DSAGENCIA, Agencias.CDSUCUR";
    const DescribedTable& brands = table("MARCAS");
    // The listed offices of each agency, by its number and folded letters.
    std::multimap<std::pair<double, std::string>, std::size_t> offices;
    for (std::size_t row = 0; row < table("Agencias").rows.size(); ++row) {
        // Offices with a null in either key are left out, because a null never equals anything in
        // the query's join.
        if (listed(row) && !agencyValue(row, "CDSIGLA").isNull() &&
            !agencyValue(row, "CDAGENCIA").isNull()) {
            offices.emplace(std::pair(agencyValue(row, "CDAGENCIA").numberValue(),
                                      folded(agencyValue(row, "CDSIGLA"))),
                            row);
        }
    }
    for (const std::string brand :
         {"Mirador Escapadas", "L'Alqueria Viatges", "Hoteles \"Costa\""}) {
        // An office is added once for each row of MARCAS that leads to it. The query has no
        // DISTINCT, so a brand recorded twice for one agency must list its offices twice here too.
        std::vector<std::vector<FieldValue>> expected;
        for (const auto& sale : brands.rows) {
            const FieldValue& name = sale[columnOf(brands, "DSMARCA")];
            const FieldValue& number = sale[columnOf(brands, "CDAGENCIA")];
            if (name.isNull() || number.isNull() ||
                folded(name) != folded(FieldValue::text(brand))) {
                continue;
            }
            // An agency without listed offices gives an empty range and adds nothing, as in an
            // inner join.
            const auto [first, last] = offices.equal_range(
                std::pair(number.numberValue(), folded(sale[columnOf(brands, "CDSIGLA")])));
            for (auto office = first; office != last; ++office) {
                expected.push_back(directoryRecord(office->second));
            }
        }
        expectSearchResult(query, {FieldValue::text(brand)}, expected);
    }
}

}  // namespace
}  // namespace orvanta::testing
