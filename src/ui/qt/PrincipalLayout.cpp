/*
 * Answers where a control sits and how it looks from one constant table, searched by exact name. A
 * row with an empty container is measured from the window's client area, and the others from the
 * corner of the panel they name. The pointer handed out leads into the table itself, so it stays
 * valid for the whole run and the caller frees nothing.
 */
#include "PrincipalLayout.h"

namespace orvanta::gui {

namespace {

// The four values are arial, points, bold and italic, in that order: sansBold is the window's own
// font at 8.25 points in bold.
constexpr FontChoice sansBold{false, 8.25, true, false};
constexpr FontChoice buttonBold{false, 12, true, false};
constexpr FontChoice arial{true, 9, false, false};
constexpr FontChoice arialItalic{true, 9, false, true};
constexpr FontChoice arialNameBold{true, 9.75, true, false};

// Four numbers give left, top, width and height. Picture1 starts at 160, 4830 twips, which is
// pixel 11, 322; Text2 lies 88, 20 pixels inside it, so at 99, 342 in the window. A row that stops
// early keeps the default font and plain look, and {} stands for that font where only a look
// follows.
constexpr ControlPlacement placements[] = {
    // Result list area.
    {"Label4", "", 120, 1560, 735, 255},
    {"List1", "", 960, 1560, 3495, 2565},
    {"Label9", "", 960, 4140, 3480, 195},
    {"Label5", "", 240, 4440, 615, 255},
    {"Combo1", "", 960, 4400, 3495, 315},
    // Search panel.
    {"Picture1", "", 160, 4830, 5655, 1315},
    {"Label10", "Picture1", 105, 30, 1695, 255, sansBold, whiteText},
    {"Label1", "Picture1", 120, 300, 1215, 255},
    {"Text2", "Picture1", 1320, 300, 2175, 285},
    {"Command1", "Picture1", 1320, 615, 2175, 300, buttonBold, whiteFace},
    {"Command5", "Picture1", 1320, 960, 2175, 300, buttonBold, whiteFace},
    {"Label2", "Picture1", 3600, 300, 255, 255},
    {"Option1", "Picture1", 3960, 300, 1635, 255, {}, onPanelBody},
    {"Option2", "Picture1", 3960, 540, 1455, 255, {}, onPanelBody},
    {"Option3", "Picture1", 3960, 780, 1335, 255, {}, onPanelBody},
    {"Option4", "Picture1", 3960, 1020, 1335, 255, {}, onPanelBody},
    // Type filter panel.
    {"Picture2", "", 5940, 4830, 3230, 1820},
    {"Label11", "Picture2", 105, 30, 3015, 255, sansBold, whiteText},
    {"OCualquiera", "Picture2", 120, 300, 1575, 255, {}, onPanelBody},
    {"OMayMin", "Picture2", 120, 540, 1815, 255, {}, onPanelBody},
    {"OMin", "Picture2", 120, 780, 975, 255, {}, onPanelBody},
    {"OMay", "Picture2", 120, 1020, 1095, 255, {}, onPanelBody},
    {"CBValdoria", "Picture2", 120, 1260, 3015, 255, {}, onPanelBody},
    {"CBOtras", "Picture2", 120, 1500, 3015, 255, {}, onPanelBody},
    // Selected agency panel.
    {"Label12", "", 4680, 1620, 3015, 255, sansBold, whiteText},
    {"NombreAgencia", "", 4680, 1920, 4335, 495, arialNameBold, wordWrap},
    {"CI", "", 4680, 2400, 4335, 255, arialItalic},
    {"TipoAgencia", "", 4680, 2640, 4335, 255, arial, rightAligned},
    {"TipoOficina", "", 4680, 2880, 4335, 255, arialItalic},
    {"Direccion", "", 4680, 3120, 4335, 495, arial, wordWrap},
    {"Localidad", "", 4680, 3600, 4335, 255, arial},
    {"Label6", "", 4680, 3840, 975, 255},
    {"Telefono", "", 5640, 3840, 1695, 255, arial},
    {"Label7", "", 7320, 3840, 495, 255},
    {"Fax", "", 7800, 3840, 1335, 255, arial},
    {"Label13", "", 4680, 4080, 495, 255},
    {"Web", "", 5160, 4080, 3855, 255, arial},
    {"Label8", "", 4680, 4440, 855, 255},
    {"Combo2", "", 5640, 4380, 3375, 315},
    // Print buttons.
    {"Command2", "", 120, 6240, 2895, 375},
    {"Command4", "", 3120, 6240, 2655, 375},
};

}  // namespace

const ControlPlacement* placementOf(std::string_view name) {
    // The first match wins, so a second row with the same name would never be found.
    for (const ControlPlacement& placement : placements) {
        if (placement.name == name) {
            return &placement;
        }
    }
    return nullptr;
}

}  // namespace orvanta::gui
