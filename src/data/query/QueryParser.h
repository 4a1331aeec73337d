// Reads a query text into a SelectStatement. The grammar has no nesting, so the parser
// keeps a fixed depth whatever the text.
#pragma once

#include <string_view>

#include "QuerySyntax.h"

namespace orvanta {

// Throws EngineError naming the word near which the text stops making sense.
SelectStatement parseQuery(std::string_view queryText);

}  // namespace orvanta
