// The two lines that describe the last search; every printed page header carries them.
#pragma once

#include <string>

namespace orvanta {

struct SearchSummary {
    std::string criterionLine;
    std::string typesLine;
};

}  // namespace orvanta
