// The rows of the last queries run on one database. The window runs the same search
// again whenever a filter is set to what the search already implies (five times as it
// loads), and a database's tables never change, so the same query text with the same
// parameters selects the same rows.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RowList.h"
#include "data/CacheContract.h"
#include "data/FieldValue.h"

namespace orvanta {

class ResultCache {
  public:
    // Caching::Off keeps nothing: every query selects its rows afresh.
    explicit ResultCache(Caching caching = Caching::On) : caching_(caching) {}

    // Null when the query has not run lately.
    std::shared_ptr<const RowList> find(std::string_view queryText,
                                        const std::vector<FieldValue>& parameters);
    void store(std::string_view queryText, const std::vector<FieldValue>& parameters,
               std::shared_ptr<const RowList> rows);

  private:
    struct Entry {
        std::string queryText;
        std::vector<FieldValue> parameters;
        std::shared_ptr<const RowList> rows;
    };
    Caching caching_;
    std::deque<Entry> entries_;  // the most recently used first
};

}  // namespace orvanta
