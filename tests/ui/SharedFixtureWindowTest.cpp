// The window on a directory written by another Jet tool, checked against that file's own
// description of every row.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <map>

#include "WindowFixture.h"
#include "support/SharedFixtures.h"

namespace orvanta::testing {
namespace {

// One row of Agencias as the JSON describes it. The number is a double because that is how Qt
// returns JSON numbers, and it serves unrounded as half of the brand key.
struct DescribedAgency {
    std::string name, prefix, flag;
    double number = 0;
    bool listed = false;
};

// The multimap keeps one entry per MARCAS row, so an agency can have several brands and the same
// brand twice. A brand row without a full key appears only in brandNames.
struct Description {
    std::vector<DescribedAgency> agencies;
    std::multimap<std::pair<std::string, double>, std::string> brandsByAgency;
    std::vector<std::string> brandNames;  // every DSMARCA, null as ""
};

// Null, a missing column and a number all become "", so a null cannot be told from an empty text
// afterwards.
std::string textOf(const QJsonValue& value) {
    return value.isString() ? value.toString().toStdString() : "";
}

// Qt answers a missing table or column with an empty object, an empty array or 0 instead of an
// error, so a description can come out short without any message from here.
Description describe(const std::filesystem::path& json) {
    QFile file(QString::fromStdString(json.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject tables =
        QJsonDocument::fromJson(file.readAll()).object()["tables"].toObject();
    Description description;
    for (const QJsonValue row : tables["Agencias"].toObject()["rows"].toArray()) {
        const QJsonObject a = row.toObject();
        // The braces fill DescribedAgency by position, so their order must stay that of its
        // members. Only an IT_REGVOL of exactly "S" makes an agency listed.
        description.agencies.push_back({textOf(a["DSAGENCIA"]), textOf(a["CDSIGLA"]),
                                        textOf(a["IT_AGENCIA"]), a["CDAGENCIA"].toDouble(),
                                        textOf(a["IT_REGVOL"]) == "S"});
    }
    for (const QJsonValue row : tables["MARCAS"].toObject()["rows"].toArray()) {
        const QJsonObject m = row.toObject();
        description.brandNames.push_back(textOf(m["DSMARCA"]));
        if (m["CDSIGLA"].isString() && m["CDAGENCIA"].isDouble()) {
            description.brandsByAgency.emplace(
                std::pair{textOf(m["CDSIGLA"]), m["CDAGENCIA"].toDouble()}, textOf(m["DSMARCA"]));
        }
    }
    return description;
}

// Sorts a copy by byte value, which need not be the order the database uses for accented letters.
// Comparing two sorted lists therefore checks contents and repetitions, not the order on screen.
std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

class SharedFixtureWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        const auto mdb = testing::sharedFixture("realistic-3k.mdb");
        const auto json = testing::sharedFixture("realistic-3k.json");
        // Both paths are dereferenced below, so SetUp must not go on past this point without them.
        if (!mdb || !json) {
            ORVANTA_SHARED_FIXTURE_MISSING();
        }
        // The window opens this file name in the working directory, so the copy has to be there
        // before Form_Load. Working on a copy also keeps the shared fixture itself out of the
        // window's reach.
        std::filesystem::copy_file(*mdb, directory.file("Agencias.mdb"));
        description = describe(*json);
        window.Form_Load();
    }

    // Gives the names in the order of the JSON rows, repeated where several offices share one, so
    // callers sort before comparing.
    std::vector<std::string> listedNames(
        const std::function<bool(const DescribedAgency&)>& admits) const {
        std::vector<std::string> names;
        for (const DescribedAgency& agency : description.agencies) {
            if (agency.listed && admits(agency)) {
                names.push_back(agency.name);
            }
        }
        return names;
    }

    Description description;
};

TEST_F(SharedFixtureWindowTest, LoadListsEveryListedAgencyAndEveryBrandOnce) {
    EXPECT_THAT(messages(), ::testing::IsEmpty());
    const auto all = listedNames([](const DescribedAgency&) { return true; });
    EXPECT_EQ(sorted(items(c.List1)), sorted(all));
    EXPECT_EQ(c.Label9.caption(),
              "Encontradas" + std::string(" ") + std::to_string(all.size()) + " agencias.");
    // Offices of one name come in office order.
    const auto names = items(c.List1);
    // Column 8 holds the office numbers, row for row beside List1. They are compared as numbers,
    // since as text "10" would come before "2".
    const auto offices = resultColumn(8);
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i] == names[i - 1]) {
            EXPECT_LE(std::stod(offices[i - 1]), std::stod(offices[i])) << names[i];
        }
    }
    std::vector<std::string> brands = description.brandNames;
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Brands
    // without a name count together as one "" entry.
    std::sort(brands.begin(), brands.end());
    brands.erase(std::unique(brands.begin(), brands.end()), brands.end());
    std::vector<std::string> selector = items(c.Combo1);
    // Calling front() on an empty vector is undefined, so an empty selector must end the test
    // here.
    ASSERT_FALSE(selector.empty());
    EXPECT_EQ(selector.front(), "Todas las Marcas");
    // The entry for all brands is no row of MARCAS and would upset the comparison with the names
    // from the JSON.
    selector.erase(selector.begin());
    EXPECT_EQ(sorted(selector), brands);
}

// An office is expected as often as its agency has rows with this brand. An agency with two listed
// offices and one such row gives two entries; a second identical row would make it four.
TEST_F(SharedFixtureWindowTest, ABrandSearchListsEachOfficeOncePerRowNamingTheBrand) {
    const std::string brand = "Águila Vacaciones";
    const auto& brands = c.Combo1.items();
    const auto found = std::find(brands.begin(), brands.end(), brand);
    ASSERT_NE(found, brands.end());
    c.Combo1.select(static_cast<int>(found - brands.begin()));
    std::vector<std::string> expected;
    for (const DescribedAgency& agency : description.agencies) {
        // equal_range yields all brand rows of this prefix and number, or an empty range, for
        // which the count is 0 and nothing is added.
        const auto [first, last] =
            description.brandsByAgency.equal_range({agency.prefix, agency.number});
        const auto rows =
            std::count_if(first, last, [&](const auto& entry) { return entry.second == brand; });
        if (agency.listed) {
            expected.insert(expected.end(), static_cast<std::size_t>(rows), agency.name);
        }
    }
    EXPECT_EQ(sorted(items(c.List1)), sorted(expected));
    EXPECT_EQ(window.summary().criterionLine, "Búsqueda por Marca: " + brand);
}

TEST_F(SharedFixtureWindowTest, SelectingAgenciesShowsTheirBrandsAndWithholdsFlaggedDetails) {
    const auto codes = resultColumn(2);
    const auto flags = resultColumn(10);
    // Visits rows 0, 97, 194 and so on, a spread over the whole list without the cost of selecting
    // every row.
    for (std::size_t row = 0; row < codes.size(); row += 97) {
        c.List1.select(static_cast<int>(row));
        EXPECT_EQ(c.CI.caption(), codes[row]);
        const bool withheld = flags[row] == "SI" || flags[row] == "SÍ";
        // For a row that is not withheld, the caption must be blank exactly when column 3 is. For
        // a withheld row both sides are true, and the block below makes the real check.
        EXPECT_EQ(c.Direccion.caption().empty() || withheld,
                  resultColumn(3)[row].empty() || withheld)
            << row;
        if (withheld) {
            EXPECT_EQ(c.Direccion.caption(), "") << row;
            EXPECT_FALSE(c.Label6.visible()) << row;
        }
        // Splits a code such as "RUDAX 1001" at its first blank into the key "RUDAX" and 1001. A
        // visited row whose code has no blank fails here.
        const std::size_t blank = codes[row].find(' ');
        ASSERT_NE(blank, std::string::npos);
        const auto [first, last] = description.brandsByAgency.equal_range(
            {codes[row].substr(0, blank), std::stod(codes[row].substr(blank + 1))});
        std::vector<std::string> expected;
        for (auto it = first; it != last; ++it) {
            expected.push_back(it->second);
        }
        EXPECT_EQ(c.Combo2.visible(), !expected.empty()) << row;
        // A hidden list may still hold the brands of an earlier selection, so its items are not
        // looked at.
        if (expected.empty()) {
            continue;
        }
        std::vector<std::string> shown = items(c.Combo2);
        // Three brand rows give " 3 Marcas" ahead of the names; a single one has no count item to
        // remove.
        if (expected.size() > 1) {
            EXPECT_EQ(shown.front(), " " + std::to_string(expected.size()) + " Marcas") << row;
            shown.erase(shown.begin());
        }
        EXPECT_EQ(sorted(shown), sorted(expected)) << row;
    }
    // Nothing has collected the boxes before this, so the check covers the load in SetUp as well
    // as every selection.
    EXPECT_THAT(messages(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace orvanta::testing
