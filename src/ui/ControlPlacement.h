// Where a control of a window sits and how it is lettered. Places and sizes are the
// design's, in twips, and fonts are named by design family: data of the design, not of a
// toolkit, so they sit beside the controls they place, and each control is written out once.
#pragma once

namespace orvanta::ui {

class Panel;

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
    const Panel* container;  // null for the window
    int left, top, width, height;
    FontChoice font = {};
    unsigned look = plainLook;
};

}  // namespace orvanta::ui
