/*
 * Looks up and stores query results in a list ordered by last use, so the entry dropped when the
 * list is full is the one unused longest.
 */
#include "ResultCache.h"

#include <algorithm>

namespace orvanta {

std::shared_ptr<const RowList> ResultCache::find(std::string_view queryText,
                                                 const std::vector<FieldValue>& parameters) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.queryText == queryText && entry.parameters == parameters;
    });
    if (found == entries_.end()) {
        return nullptr;
    }
    // Moves the hit to the front and the entries before it back by one; found then points at
    // another entry, so the rows are read from front().
    std::rotate(entries_.begin(), found, found + 1);
    return entries_.front().rows;
}

void ResultCache::store(std::string_view queryText, const std::vector<FieldValue>& parameters,
                        std::shared_ptr<const RowList> rows) {
    if (caching_ == Caching::Off) {
        return;
    }
    entries_.push_front({std::string(queryText), parameters, std::move(rows)});
    if (entries_.size() > resultsKept) {
        entries_.pop_back();
    }
}

}  // namespace orvanta
