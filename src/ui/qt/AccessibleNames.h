// What a screen reader calls the main window's controls that show no caption of their own
// (or, for a selector, one that changes with its item). Buttons and options are named by
// their captions; the panel's value labels by what they show, so that each value is read
// after its name.
#pragma once

#include <QString>
#include <string_view>

namespace orvanta::gui {

// The accessible name of the control called `control`, or an empty text for a control
// whose caption names it.
QString accessibleNameOf(std::string_view control);

}  // namespace orvanta::gui
