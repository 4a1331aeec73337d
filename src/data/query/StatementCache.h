// The parsed form of the query texts a database has run. The program runs a handful of
// query texts over and over with other parameters (one brand lookup per agency when it
// prints a list), so each text is parsed once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "QuerySyntax.h"
#include "data/CacheContract.h"

namespace orvanta {

class StatementCache {
  public:
    // Caching::Off parses every text again, keeping only the latest for the reference.
    explicit StatementCache(Caching caching = Caching::On) : caching_(caching) {}

    // Throws EngineError as parseQuery does; a faulty text is not kept. The reference stays
    // valid until the next call.
    const SelectStatement& parse(std::string_view queryText);

  private:
    Caching caching_;

    std::unordered_map<std::string, SelectStatement> statements_;
};

}  // namespace orvanta
