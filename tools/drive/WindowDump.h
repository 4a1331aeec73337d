// The state of the main window as one line of JSON: every control by name with the fields
// that apply to its kind, the search summary, the message boxes shown since the previous
// dump and the print failure flag.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "JsonWriter.h"
#include "doubles/RecordingMessageBoxes.h"
#include "doubles/RecordingSurface.h"
#include "ui/Principal.h"

namespace orvanta::drive {

void writeControls(JsonWriter& json, ui::PrincipalControls& controls);
void writeSummary(JsonWriter& json, const SearchSummary& summary);
void writeMessages(JsonWriter& json, const std::vector<testing::RecordedMessage>& messages);
// Every page's texts and rules, in twips from the origin the layout set.
void writePrint(JsonWriter& json, const std::vector<testing::PrintedDocument>& documents);

// The whole dump, without a line end, written to `out` as it is made.
void writeWindowDump(std::ostream& out, ui::Principal& window,
                     const std::vector<testing::RecordedMessage>& messages,
                     const std::vector<testing::PrintedDocument>& documents);

}  // namespace orvanta::drive
