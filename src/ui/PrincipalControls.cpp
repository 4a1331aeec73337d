/*
 * Describes the main window's controls as one table of entries, each with a control, an optional
 * placement and, for those that take the focus, a tab stop. The constructor joins five groups into
 * entries_ and then sets the starting visibility and enabled state. all() and tabOrder() are both
 * derived from that table, so a control left out of the groups appears in neither. resultColumn()
 * stands apart and maps column numbers directly to the ten lists.
 */
#include "PrincipalControls.h"

#include <algorithm>

namespace orvanta::ui {

namespace {

// The values follow FontChoice's field order: Arial or not, points, bold, italic.
constexpr FontChoice sansBold{false, 8.25, true, false};
constexpr FontChoice buttonBold{false, 12, true, false};
constexpr FontChoice arial{true, 9, false, false};
constexpr FontChoice arialItalic{true, 9, false, true};
constexpr FontChoice arialNameBold{true, 9.75, true, false};

void append(std::vector<ControlEntry>& entries, std::vector<ControlEntry> group) {
    entries.insert(entries.end(), group.begin(), group.end());
}

}  // namespace

PrincipalControls::PrincipalControls() {
    // The order of the groups here, and of the entries within them, is the order that all()
    // returns.
    for (auto group : {&PrincipalControls::resultListArea, &PrincipalControls::searchPanel,
                       &PrincipalControls::typeFilterPanel, &PrincipalControls::selectedAgencyPanel,
                       &PrincipalControls::printButtonsAndHiddenColumns}) {
        // Entries hold pointers, so copying them into entries_ still refers to this object's own
        // controls.
        append(entries_, (this->*group)());
    }
    // Only List1 is seen by the user; the other columns hold the rest of each row for the panel
    // and for printing.
    for (int column = 2; column <= 10; ++column) {
        resultColumn(column)->setVisible(false);
    }
    // Both print buttons start disabled. Principal enables Command2 when a search shows rows and a
    // printer exists, and Command4 when an agency name is shown and a printer exists.
    Command2.setEnabled(false);
    Command4.setEnabled(false);
}

// A null container places these controls directly on the window. The number after a placement is
// the tab stop, so Combo1, with 4, comes after the two print buttons, which have 2 and 3.
std::vector<ControlEntry> PrincipalControls::resultListArea() {
    return {
        {&Label4, ControlPlacement{nullptr, 120, 1560, 735, 255}},
        {&List1, ControlPlacement{nullptr, 960, 1560, 3495, 2565}, 1},
        {&Label9, ControlPlacement{nullptr, 960, 4140, 3480, 195}},
        {&Label5, ControlPlacement{nullptr, 240, 4440, 615, 255}},
        {&Combo1, ControlPlacement{nullptr, 960, 4400, 3495, 315}, 4},
    };
}

std::vector<ControlEntry> PrincipalControls::searchPanel() {
    // Places inside a panel count from the panel's corner, so moving Picture1 moves its contents
    // too. Text2's left of 1320 lies about 1480 twips across the window, because Picture1 starts
    // at 160.
    const Panel* panel = &Picture1;
    return {
        {&Picture1, ControlPlacement{nullptr, 160, 4830, 5655, 1315}},
        {&Label10, ControlPlacement{panel, 105, 30, 1695, 255, sansBold, whiteText}},
        {&Label1, ControlPlacement{panel, 120, 300, 1215, 255}},
        {&Text2, ControlPlacement{panel, 1320, 300, 2175, 285}, 6},
        {&Command1, ControlPlacement{panel, 1320, 615, 2175, 300, buttonBold, whiteFace}, 7},
        {&Command5, ControlPlacement{panel, 1320, 960, 2175, 300, buttonBold, whiteFace}, 12},
        {&Label2, ControlPlacement{panel, 3600, 300, 255, 255}},
        {&Option1, ControlPlacement{panel, 3960, 300, 1635, 255, {}, onPanelBody}, 8},
        {&Option2, ControlPlacement{panel, 3960, 540, 1455, 255, {}, onPanelBody}, 9},
        {&Option3, ControlPlacement{panel, 3960, 780, 1335, 255, {}, onPanelBody}, 10},
        {&Option4, ControlPlacement{panel, 3960, 1020, 1335, 255, {}, onPanelBody}, 11},
    };
}

// Entries run from top to bottom, but the tab stops do not: tabOrder() gives OMin (13), OMayMin,
// OMay, CBValdoria, OCualquiera (17) and CBOtras (18).
std::vector<ControlEntry> PrincipalControls::typeFilterPanel() {
    const Panel* panel = &Picture2;
    return {
        {&Picture2, ControlPlacement{nullptr, 5940, 4830, 3230, 1820}},
        {&Label11, ControlPlacement{panel, 105, 30, 3015, 255, sansBold, whiteText}},
        {&OCualquiera, ControlPlacement{panel, 120, 300, 1575, 255, {}, onPanelBody}, 17},
        {&OMayMin, ControlPlacement{panel, 120, 540, 1815, 255, {}, onPanelBody}, 14},
        {&OMin, ControlPlacement{panel, 120, 780, 975, 255, {}, onPanelBody}, 13},
        {&OMay, ControlPlacement{panel, 120, 1020, 1095, 255, {}, onPanelBody}, 15},
        {&CBValdoria, ControlPlacement{panel, 120, 1260, 3015, 255, {}, onPanelBody}, 16},
        {&CBOtras, ControlPlacement{panel, 120, 1500, 3015, 255, {}, onPanelBody}, 18},
    };
}

// Unlike the two filter groups, these controls have no container, so their places are window
// coordinates and must be moved one by one. Combo2 is the only one with a tab stop. The two
// word-wrapped values are 495 twips high, against 255 for the other labels, to leave room for a
// second line.
std::vector<ControlEntry> PrincipalControls::selectedAgencyPanel() {
    return {
        {&Label12, ControlPlacement{nullptr, 4680, 1620, 3015, 255, sansBold, whiteText}},
        {&NombreAgencia, ControlPlacement{nullptr, 4680, 1920, 4335, 495, arialNameBold, wordWrap}},
        {&CI, ControlPlacement{nullptr, 4680, 2400, 4335, 255, arialItalic}},
        {&TipoAgencia, ControlPlacement{nullptr, 4680, 2640, 4335, 255, arial, rightAligned}},
        {&TipoOficina, ControlPlacement{nullptr, 4680, 2880, 4335, 255, arialItalic}},
        {&Direccion, ControlPlacement{nullptr, 4680, 3120, 4335, 495, arial, wordWrap}},
        {&Localidad, ControlPlacement{nullptr, 4680, 3600, 4335, 255, arial}},
        {&Label6, ControlPlacement{nullptr, 4680, 3840, 975, 255}},
        {&Telefono, ControlPlacement{nullptr, 5640, 3840, 1695, 255, arial}},
        {&Label7, ControlPlacement{nullptr, 7320, 3840, 495, 255}},
        {&Fax, ControlPlacement{nullptr, 7800, 3840, 1335, 255, arial}},
        {&Label13, ControlPlacement{nullptr, 4680, 4080, 495, 255}},
        {&Web, ControlPlacement{nullptr, 5160, 4080, 3855, 255, arial}},
        {&Label8, ControlPlacement{nullptr, 4680, 4440, 855, 255}},
        {&Combo2, ControlPlacement{nullptr, 5640, 4380, 3375, 315}, 5},
    };
}

// The hidden result columns have no place: they are state, not widgets.
std::vector<ControlEntry> PrincipalControls::printButtonsAndHiddenColumns() {
    // The hidden lists are entered without a placement so that all() still includes them; code
    // that reads placements must allow for an empty one.
    return {
        {&Command2, ControlPlacement{nullptr, 120, 6240, 2895, 375}, 2},
        {&Command4, ControlPlacement{nullptr, 3120, 6240, 2655, 375}, 3},
        {&List2, std::nullopt},
        {&List3, std::nullopt},
        {&List4, std::nullopt},
        {&List5, std::nullopt},
        {&List6, std::nullopt},
        {&List7, std::nullopt},
        {&List8, std::nullopt},
        {&List9, std::nullopt},
        {&List10, std::nullopt},
    };
}

std::vector<Control*> PrincipalControls::all() const {
    std::vector<Control*> controls;
    for (const ControlEntry& entry : entries_) {
        controls.push_back(&controlOf(entry.control));
    }
    return controls;
}

// Gathers the entries with a positive tab stop, sorts them by that number and returns their
// controls; the rest are left out.
std::vector<Control*> PrincipalControls::tabOrder() const {
    // These pointers refer to elements of entries_, which must not change while they are in use.
    std::vector<const ControlEntry*> stops;
    for (const ControlEntry& entry : entries_) {
        if (entry.tabStop > 0) {
            stops.push_back(&entry);
        }
    }
    // std::sort does not keep equal elements in order, so each tab stop must be unique. The groups
    // use 1 to 18 once each.
    std::sort(stops.begin(), stops.end(),
              [](const ControlEntry* a, const ControlEntry* b) { return a->tabStop < b->tabStop; });
    std::vector<Control*> order;
    order.reserve(stops.size());
    for (const ControlEntry* stop : stops) {
        order.push_back(&controlOf(stop->control));
    }
    return order;
}

// Columns are numbered from 1, so column 3 reads columns[2], which is List3. A number outside 1 to
// 10 gives null, which a caller with an unchecked number must test for.
ListBox* PrincipalControls::resultColumn(int column) {
    ListBox* columns[] = {&List1, &List2, &List3, &List4, &List5,
                          &List6, &List7, &List8, &List9, &List10};
    return column >= 1 && column <= 10 ? columns[column - 1] : nullptr;
}

}  // namespace orvanta::ui
