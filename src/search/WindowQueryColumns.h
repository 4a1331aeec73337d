// The columns the window's queries name: every search, in each of its shapes, the brand
// catalogue and an agency's brands. An engine that decodes these of every table at the
// window's first query serves all its later ones without another wait, and decodes no
// column that nothing shows, prints or filters on.
#pragma once

#include <string>
#include <vector>

namespace orvanta {

// Each column once, by its bare name.
std::vector<std::string> columnsOfWindowQueries();

}  // namespace orvanta
