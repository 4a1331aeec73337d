// Numbers inside the program's texts: decimal with one leading blank before a
// non-negative number, so "Encontradas", 5 and " agencias." read with one blank on
// each side of the 5.
#pragma once

#include <cstdint>
#include <string>

namespace orvanta {

// " 5" for 5, "-5" for -5.
std::string numberWithLeadingBlank(std::int64_t number);

}  // namespace orvanta
