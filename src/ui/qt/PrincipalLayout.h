// Where each visible control of the main window sits, in twips inside its container, and
// how it looks. The hidden result columns have no place: they are state, not widgets.
#pragma once

#include <string_view>

namespace orvanta::gui {

struct FontChoice {
    bool arial = false;  // otherwise the window's MS Sans Serif
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};

enum Look : unsigned {
    plainLook = 0,
    whiteText = 1 << 0,
    rightAligned = 1 << 1,
    wordWrap = 1 << 2,
    onPanelBody = 1 << 3,  // opaque in the panels' body colour
    whiteFace = 1 << 4,    // a push button with a white face
};

struct ControlPlacement {
    std::string_view name;
    std::string_view container;  // a panel's name, or empty for the window
    int left, top, width, height;
    FontChoice font = {};
    unsigned look = plainLook;
};

// The placement of the control called `name`, or null when it has none.
const ControlPlacement* placementOf(std::string_view name);

// The order in which Tab moves the keyboard focus through the window's controls.
inline constexpr std::string_view tabOrder[] = {
    "List1",    "Command2", "Command4", "Combo1",     "Combo2",      "Text2",
    "Command1", "Option1",  "Option2",  "Option3",    "Option4",     "Command5",
    "OMin",     "OMayMin",  "OMay",     "CBValdoria", "OCualquiera", "CBOtras",
};

}  // namespace orvanta::gui
