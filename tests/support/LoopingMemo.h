// A directory whose Agencias table has one more column, OBSERVACIONES, a memo that nothing
// in the window shows, prints or searches, and whose first agency's memo runs over pages
// that lead back to themselves: a reader that follows them never reaches the end.
#pragma once

#include <filesystem>
#include <vector>

#include "DirectoryFixture.h"

namespace orvanta::testing {

// The memo each agency holds when its file is sound.
inline constexpr const char* kSoundMemo = "memo-sano";

// Writes the directory to `file`; with `loop` false, every memo is sound and held in its row.
void writeDirectoryWithMemos(const std::filesystem::path& file,
                             const std::vector<AgencyRow>& agencies,
                             const std::vector<BrandRow>& brands, bool loop);

}  // namespace orvanta::testing
