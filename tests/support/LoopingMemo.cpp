#include "LoopingMemo.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace orvanta::testing {
namespace {

constexpr std::size_t kPageSize = 4096;
constexpr const char* kLoopingMemo = "memo-en-bucle";

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void putU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// A data page of one row that starts with a pointer to itself, the form of a memo's pages
// each of which names the next.
std::string selfLinkedMemoPage(std::uint32_t pageRow) {
    constexpr std::size_t kRowSize = 16;
    std::string page(kPageSize, '\0');
    page[0] = '\x01';
    page[1] = '\x01';
    putU16(page, 2, kPageSize - 16 - kRowSize);  // free space
    putU16(page, 12, 1);                         // rows
    putU16(page, 14, kPageSize - kRowSize);      // where the row starts
    putU32(page, kPageSize - kRowSize, pageRow);
    page.replace(kPageSize - kRowSize + 4, kRowSize - 4, kRowSize - 4, 'x');
    return page;
}

// The inline memo header before the text `memo` turned into one whose pages start at a new
// page, which links to itself.
void makeMemoLoop(std::string& file, const std::string& memo) {
    // Our writer stores a Latin-1 text of more than two characters compressed.
    const std::size_t text = file.find("\xFF\xFE" + memo);
    if (text == std::string::npos || text < 12) {
        throw std::runtime_error("no inline memo to loop");
    }
    const std::size_t header = text - 12;
    const auto page = static_cast<std::uint32_t>(file.size() / kPageSize);
    const std::uint32_t pageRow = page << 8;
    putU32(file, header, 100);  // bytes it claims, on pages of their own
    putU32(file, header + 4, pageRow);
    putU32(file, header + 8, 0);
    file += selfLinkedMemoPage(pageRow);
}

}  // namespace

void writeDirectoryWithMemos(const std::filesystem::path& file,
                             const std::vector<AgencyRow>& agencies,
                             const std::vector<BrandRow>& brands, bool loop) {
    jet::WriterTable agenciasWithMemos = agenciasTable(agencies);
    agenciasWithMemos.columns.push_back({"OBSERVACIONES", jet::WriterType::Memo});
    for (std::size_t row = 0; row < agenciasWithMemos.rows.size(); ++row) {
        agenciasWithMemos.rows[row].push_back(
            FieldValue::text(loop && row == 0 ? kLoopingMemo : kSoundMemo));
    }
    jet::writeJet4File(file.string(), {agenciasWithMemos, marcasTable(brands)});
    if (!loop) {
        return;
    }
    std::string bytes = readAll(file);
    makeMemoLoop(bytes, kLoopingMemo);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace orvanta::testing
