/*
 * Keeps the latest decoded files in one list, which find() and store() both reorder under the same
 * mutex, so that the entry dropped from a full list is the one unused for longest.
 */
#include "DecodedFileCache.h"

#include <algorithm>

namespace orvanta::jet {

std::shared_ptr<const QueryableDatabase> DecodedFileCache::find(const FileVersion& version) {
    const std::lock_guard guard(mutex_);
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const auto& kept) { return kept.first == version; });
    if (entry == entries_.end()) {
        return nullptr;
    }
    // Moves the hit to the front and the entries before it one place back.
    std::rotate(entries_.begin(), entry, entry + 1);
    return entries_.front().second;
}

void DecodedFileCache::store(const FileVersion& version,
                             std::shared_ptr<const QueryableDatabase> tables) {
    const std::lock_guard guard(mutex_);
    std::erase_if(entries_, [&](const auto& kept) { return kept.first.sameFile(version); });
    entries_.insert(entries_.begin(), {version, std::move(tables)});
    if (entries_.size() > decodedFilesKept) {
        entries_.resize(decodedFilesKept);
    }
}

}  // namespace orvanta::jet
