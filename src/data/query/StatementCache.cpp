/*
 * Parses query texts and keeps the results by exact text, emptying the whole map when it is full.
 */
#include "StatementCache.h"

#include "QueryParser.h"

namespace orvanta {

const SelectStatement& StatementCache::parse(std::string_view queryText) {
    std::string key(queryText);
    const auto found = statements_.find(key);
    if (found != statements_.end() && caching_ == Caching::On) {
        return found->second;
    }
    // Parsed before the map is cleared, so a text that throws leaves the kept statements in place.
    SelectStatement statement = parseQuery(queryText);
    if (statements_.size() == statementsKept || caching_ == Caching::Off) {
        statements_.clear();
    }
    return statements_.emplace(std::move(key), std::move(statement)).first->second;
}

}  // namespace orvanta
