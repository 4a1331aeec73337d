// Widgets that show one control of a headless window and pass the user's events to it. The
// control stays the only state: a widget never changes on its own account, and after each
// event it forwards it shows the control again, whatever the control made of the event.
// Each mirror lives as long as its widget; a control that outlives its widget is left
// alone.
#pragma once

#include <QObject>

#include "ui/controls/Label.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/TextBox.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvanta::gui {

void mirror(ui::Panel& panel, QWidget& widget);
void mirror(ui::Label& label, QLabel& widget);
void mirror(ui::CommandButton& button, QPushButton& widget);
// Only the keyboard focus that the user moves into the box counts as its focus event: not
// the focus coming back when its window is activated again (after a message box, say),
// nor focus that moves because a handler hid or disabled the control that had it.
void mirror(ui::TextBox& box, QLineEdit& widget);
// A selected option takes part in the Tab order, the others of its group do not.
void mirror(ui::OptionButton& option, QRadioButton& widget);
void mirror(ui::CheckBox& box, QCheckBox& widget);
// The view reads its rows from the control, and shows them anew, from the top, whenever
// the control's items change.
void mirror(ui::ListBox& list, QListView& widget);
// `widget` must be editable exactly when `combo` is not locked. Text typed into the field
// chooses no item, even text equal to one; choosing from the list or with the arrow keys
// does. A locked combo box lets the user look at its list but keeps the item it shows.
void mirror(ui::ComboBox& combo, QComboBox& widget);

}  // namespace orvanta::gui
