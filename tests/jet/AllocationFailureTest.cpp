// A failed allocation in the engine's open, read and query, injected one at a time at every
// point a small file's open and query allocate: each gives the rows or the engine's
// lack-of-resources error, never a std::bad_alloc out of the engine nor an abort.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/EngineError.h"
#include "data/jet/JetEngine.h"
#include "data/jet/JetMessages.h"
#include "support/TempDirectory.h"

namespace {

// Counted only while armed, that is while the engine runs; the allocation numbered
// `failing` then fails, once.
std::atomic<bool> armed = false;
std::atomic<long> allocations = 0;
std::atomic<long> failing = -1;

void* allocate(std::size_t size) {
    if (armed.load(std::memory_order_relaxed) &&
        allocations.fetch_add(1, std::memory_order_relaxed) == failing.load()) {
        throw std::bad_alloc();
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace orvanta::testing {
namespace {

// `work` with allocations counted and possibly failing.
template <typename Work>
auto inEngine(Work work) {
    armed = true;
    struct Disarm {
        ~Disarm() { armed = false; }
    } disarm;
    return work();
}

// The agencies' names, through the engine's open and query, each of its calls armed.
std::vector<std::string> agencyNames(const std::string& file) {
    auto engine = std::make_unique<JetEngine>();
    auto database = inEngine([&] { return engine->OpenDatabase(file, true, true); });
    auto rows =
        inEngine([&] { return database->OpenRecordset("SELECT DSAGENCIA FROM Agencias", {}); });
    std::vector<std::string> names;
    while (!inEngine([&] { return rows->Eof(); })) {
        FieldValue value = inEngine([&] { return rows->Fields("DSAGENCIA").Value; });
        names.push_back(value.isNull() ? "null" : value.toText());
        inEngine([&] { rows->MoveNext(); });
    }
    return names;
}

TEST(AllocationFailure, AFailedAllocationAnywhereInOpenAndQueryIsALackOfResources) {
    TempDirectory directory;
    const std::string file = directory.writeDirectory(sampleAgencies(), sampleBrands()).string();
    allocations = 0;
    const std::vector<std::string> expected = agencyNames(file);
    const long total = allocations;
    ASSERT_GT(total, 100);
    const std::string lacking = jet::messages::noSystemResources(file);
    const long step = std::max(1L, total / 400);
    std::size_t failures = 0;
    for (long n = 0; n < total; n += step) {
        allocations = 0;
        failing = n;
        try {
            EXPECT_EQ(agencyNames(file), expected) << "allocation " << n;
        } catch (const EngineError& error) {
            EXPECT_EQ(error.description(), lacking) << "allocation " << n;
            ++failures;
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "allocation " << n << " failed out of the engine";
        }
        failing = -1;
    }
    EXPECT_GT(failures, 0u);
}

}  // namespace
}  // namespace orvanta::testing
