// Some kinds of widget as assistive technology should see them.
//
// Option buttons: the mirrors keep an option group's one selection in the headless control,
// so the buttons are not auto-exclusive, and Qt then reports them as check boxes; a screen
// reader would offer a choice of one as a box to tick. They are reported as radio buttons.
//
// Combo boxes with an accessible name: on Linux Qt reports a combo box's current item as
// its name, so a selector would be called by whatever it shows. They are reported by their
// name, with the item they show as their value, and as their text when they have no field.
//
// Labels with an accessible name, the values of the selected agency's panel: Qt reports a
// named label by its name alone, so the reader would hear the field and never its value.
// They give the value, which their description holds whole (see the label mirror), as
// their text and value.
//
// Windows that are a plain widget or frame (the Help and About windows): reported as
// windows, named by their title or accessible name, not as fillers inside nothing.
#pragma once

namespace orvanta::gui {

// Installs these accessible interfaces; installing them again does nothing.
void installAccessibleInterfaces();

}  // namespace orvanta::gui
