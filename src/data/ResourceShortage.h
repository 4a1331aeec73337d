// What the user reads when memory runs out while a file's data is queried or read: one
// text, whether the engine meets the shortage in its own work or a reader of its results
// meets it in building what it shows.
#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Names the file as the program asked for it.
std::string noSystemResourcesMessage(std::string_view fileName);

}  // namespace orvanta
