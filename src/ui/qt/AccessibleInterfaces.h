// Two kinds of widget as assistive technology should see them.
//
// Option buttons: the mirrors keep an option group's one selection in the headless control,
// so the buttons are not auto-exclusive, and Qt then reports them as check boxes; a screen
// reader would offer a choice of one as a box to tick. They are reported as radio buttons.
//
// Combo boxes with an accessible name: on Linux Qt reports a combo box's current item as
// its name, so a selector would be called by whatever it shows. They are reported by their
// name, with the item they show as their value.
#pragma once

namespace orvanta::gui {

// Installs these accessible interfaces; installing them again does nothing.
void installAccessibleInterfaces();

}  // namespace orvanta::gui
