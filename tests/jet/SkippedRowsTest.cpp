// The rows libmdb passes over on a page it reads: a deleted row rightly, since the table's
// count no longer holds it; a row it cannot find on its page or cannot crack in silence,
// which the reader must report as damage. Each case changes one data page of a file of our
// own, whose rows lie as our writer packs them: row 0 at the very end of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JetTestSupport.h"
#include "data/jet/JetDecodeError.h"
#include "data/jet/JetImageDecoder.h"
#include "support/TempDirectory.h"

namespace orvanta::testing {
namespace {

constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kBrands = 900;
// Jet 4: a definition keeps its row count at 0x10; a data page its owner at 4, its row
// count at 0x0C and the rows' offsets after it.
constexpr std::size_t kDefinitionRowCount = 0x10;
constexpr std::size_t kOwner = 4;
constexpr std::size_t kRowCount = 0x0C;
constexpr std::size_t kRowOffsets = 0x0E;
constexpr std::uint16_t kDeleted = 0xC000;

std::uint32_t u32At(const std::vector<std::byte>& image, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.data() + at, 4);
    return value;
}

void putU16(std::vector<std::byte>& image, std::size_t at, std::uint16_t value) {
    std::memcpy(image.data() + at, &value, 2);
}

void putU32(std::vector<std::byte>& image, std::size_t at, std::uint32_t value) {
    std::memcpy(image.data() + at, &value, 4);
}

void deleteFirstRow(std::vector<std::byte>& image, std::size_t dataPage) {
    const std::size_t at = dataPage * kPageSize + kRowOffsets;
    std::uint16_t start = 0;
    std::memcpy(&start, image.data() + at, 2);
    putU16(image, at, static_cast<std::uint16_t>(start | kDeleted));
}

// Where the brands' definition and their first data page lie.
struct BrandPages {
    std::size_t definition = 0;
    std::size_t firstData = 0;
};

std::optional<BrandPages> brandPages(const std::vector<std::byte>& image) {
    BrandPages found;
    for (std::size_t page = 1; page < image.size() / kPageSize; ++page) {
        const std::size_t at = page * kPageSize;
        if (image[at] == std::byte{2} && u32At(image, at + kDefinitionRowCount) == kBrands) {
            found.definition = page;
        } else if (found.definition != 0 && image[at] == std::byte{1} &&
                   u32At(image, at + kOwner) == found.definition) {
            found.firstData = page;
            return found;
        }
    }
    return std::nullopt;
}

// A change to the first data page, with the definition's count left or lowered by one as
// Access lowers it for a row it deletes: lowered, only the reader's own accounting of
// the page finds a lost row.
struct SkipCase {
    const char* what;
    std::function<void(std::vector<std::byte>&, std::size_t dataPage)> change;
    bool countLowered;
    std::optional<std::size_t> rows;  // nothing: damaged
};

TEST(SkippedRows, ADeletedRowIsLeftOutAndARowLibmdbCannotReadIsDamage) {
    std::vector<BrandRow> brands;
    brands.reserve(kBrands);
    for (std::size_t i = 0; i < kBrands; ++i) {
        brands.push_back({.DSMARCA = "Marca " + std::to_string(i), .CDSIGLA = "RUDAX"});
    }
    TempDirectory directory;
    const std::string bytes = fileContents(directory.writeDirectory(sampleAgencies(), brands));
    std::vector<std::byte> original(bytes.size());
    std::memcpy(original.data(), bytes.data(), bytes.size());
    const std::optional<BrandPages> pages = brandPages(original);
    ASSERT_TRUE(pages) << "no data page of the brands";
    const std::vector<std::string> names = jet::readJetTableNames(original);
    const auto marcas =
        static_cast<std::size_t>(std::find(names.begin(), names.end(), "MARCAS") - names.begin());
    ASSERT_LT(marcas, names.size());
    // The page's last row, whose neighbours keep their places.
    const auto lastRowPastThePage = [](std::vector<std::byte>& image, std::size_t dataPage) {
        std::uint16_t rows = 0;
        std::memcpy(&rows, image.data() + dataPage * kPageSize + kRowCount, 2);
        putU16(image, dataPage * kPageSize + kRowOffsets + std::size_t{2} * (rows - 1U), 0x1ff0);
    };
    // Row 0 of MARCAS ends the page: its null mask (three columns, one byte), the count of
    // its two variable columns, their offsets, then the end of their data.
    constexpr std::size_t kEndOfDataFromPageEnd = 1 + 2 + 2 + 2 + 2;
    const auto dataPastTheRow = [](std::vector<std::byte>& image, std::size_t dataPage) {
        putU16(image, (dataPage + 1) * kPageSize - kEndOfDataFromPageEnd, 0x0fff);
    };
    const std::vector<SkipCase> cases = {
        {"row 0 deleted", deleteFirstRow, true, kBrands - 1},
        {"row 0 deleted, the count kept", deleteFirstRow, false, std::nullopt},
        {"the last row starting past the page", lastRowPastThePage, true, std::nullopt},
        {"row 0's variable data ending past the row", dataPastTheRow, true, std::nullopt},
    };
    EXPECT_EQ(jet::decodeJetTable(original, marcas).rowCount(), kBrands);
    for (const SkipCase& c : cases) {
        std::vector<std::byte> image = original;
        c.change(image, pages->firstData);
        if (c.countLowered) {
            putU32(image, pages->definition * kPageSize + kDefinitionRowCount, kBrands - 1);
        }
        if (c.rows) {
            EXPECT_EQ(jet::decodeJetTable(image, marcas).rowCount(), *c.rows) << c.what;
        } else {
            EXPECT_THROW(jet::decodeJetTable(image, marcas), jet::JetDecodeError) << c.what;
        }
    }
}

}  // namespace
}  // namespace orvanta::testing
