// With its caches off the engine keeps nothing from one open or query to the next: every
// open decodes the file again and every query selects its rows again, and the rows are
// the very rows the caches would have given.
#include <gtest/gtest.h>

#include "JetTestSupport.h"
#include "data/jet/JetEngine.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

constexpr const char* byTown =
    "SELECT DSAGENCIA, DSMUNI FROM Agencias WHERE DSMUNI Like ? ORDER BY DSAGENCIA";

TEST(EngineWithoutCaches, EveryOpenDecodesAgainAndEveryQuerySelectsAgain) {
    TempDirectory directory;
    const auto file = directory.writeDirectory(sampleAgencies(), sampleBrands());
    const std::vector<FieldValue> parameters = {FieldValue::text("*")};
    const struct Case {
        Caching caching;
        std::size_t catalogReads, tableDecodes;
        bool sameRowsIdentity;
    } cases[] = {{Caching::On, 1, 1, true}, {Caching::Off, 2, 2, false}};
    for (const Case& c : cases) {
        JetEngineOptions options;
        options.caching = c.caching;
        JetEngine engine(options);
        const auto first = engine.OpenDatabase(file.string(), true, true);
        const auto a = first->OpenRecordset(byTown, parameters);
        const auto b = first->OpenRecordset(byTown, parameters);
        const auto second = engine.OpenDatabase(file.string(), true, true);
        const auto fromReopen = second->OpenRecordset(byTown, parameters);
        const bool off = c.caching == Caching::Off;

        EXPECT_EQ(engine.statistics().catalogReads, c.catalogReads) << off;
        EXPECT_EQ(engine.statistics().tableDecodes, c.tableDecodes) << off;
        EXPECT_TRUE(a->rowsIdentity().known()) << off;
        EXPECT_EQ(a->rowsIdentity() == b->rowsIdentity(), c.sameRowsIdentity) << off;
        EXPECT_EQ(a->rowsIdentity() == fromReopen->rowsIdentity(), c.sameRowsIdentity) << off;
        const auto rows = readRows(*first, byTown, parameters, {"DSAGENCIA", "DSMUNI"});
        EXPECT_FALSE(rows.empty()) << off;
        EXPECT_EQ(readRows(*second, byTown, parameters, {"DSAGENCIA", "DSMUNI"}), rows) << off;
    }
}

}  // namespace
}  // namespace orvanta::testing
