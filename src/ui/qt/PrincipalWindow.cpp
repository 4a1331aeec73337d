/*
 * Builds the main window from the headless controls: each control with a placement gets a widget,
 * made inside its container, tied to its control by mirror() and then placed, coloured and given
 * its font. The widgets are kept in widgets_ by control name, and the later steps (tab order,
 * arrow keys, Enter in the search box) find them there through widgetFor. buildControls therefore
 * has to run before those steps, and the client widget has to be in place before buildControls. A
 * control without a widget is skipped by them, not treated as an error.
 */
#include "PrincipalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <variant>

#include "AccessibleInterfaces.h"
#include "AccessibleNames.h"
#include "Artwork.h"
#include "ControlMirrors.h"
#include "DesignColours.h"
#include "DesignFonts.h"
#include "MenuShortcutsFirst.h"
#include "OptionArrowKeys.h"
#include "PictureWidget.h"
#include "PressOnEnter.h"
#include "Twips.h"
#include "WidgetColours.h"
#include "WindowPlacement.h"

namespace orvanta::gui {

namespace {

// Each sequence serves both its menu action and the MenuShortcutsFirst object in buildMenu, so the
// two cannot drift apart.
const QKeySequence helpShortcut(Qt::CTRL | Qt::Key_H);
const QKeySequence aboutShortcut(Qt::CTRL | Qt::Key_A);

QString panelPicture(const std::string& name) {
    return name == "Picture1" ? artwork::searchPanel : artwork::typePanel;
}

// The widget type is named by the caller because it selects the mirror() overload together with
// the control's type. Returning the base pointer lets the visitor's branches share one result
// type.
template <class Widget, class Control>
QWidget* mirrored(Control& control, QWidget* container) {
    auto* widget = new Widget(container);
    mirror(control, *widget);
    return widget;
}

// std::visit needs the same return type from each branch, hence the explicit QWidget* where a
// branch holds a more specific pointer. The container becomes the Qt parent and so deletes the
// widget.
QWidget* makeMirroredWidget(const ui::ControlRef& control, QWidget* container) {
    return std::visit(
        ui::ByKind{
            [&](ui::Panel* panel) -> QWidget* {
                auto* widget =
                    new PictureWidget(panelPicture(panel->name()), colours::field, container);
                mirror(*panel, *widget);
                return widget;
            },
            [&](ui::Label* label) { return mirrored<QLabel>(*label, container); },
            [&](ui::CommandButton* button) -> QWidget* {
                auto* widget = new QPushButton(container);
                pressOnEnter(*widget);
                mirror(*button, *widget);
                return widget;
            },
            [&](ui::TextBox* box) { return mirrored<QLineEdit>(*box, container); },
            [&](ui::OptionButton* option) { return mirrored<QRadioButton>(*option, container); },
            [&](ui::CheckBox* box) { return mirrored<QCheckBox>(*box, container); },
            [&](ui::ComboBox* combo) -> QWidget* {
                auto* widget = new QComboBox(container);
                // A locked combo only offers its list, while an unlocked one gets a line edit to
                // type in. This is settled before mirror(), which then receives the combo in its
                // final form.
                widget->setEditable(!combo->locked());
                widget->setMaxVisibleItems(20);
                mirror(*combo, *widget);
                return widget;
            },
            [&](ui::ListBox* list) -> QWidget* {
                auto* widget = new QListView(container);
                widget->setFrameStyle(QFrame::Box | QFrame::Plain);
                widget->setLineWidth(1);
                mirror(*list, *widget);
                return widget;
            },
        },
        control);
}

QFont fontFor(const ui::FontChoice& choice) {
    return designFont(choice.arial ? designArial : designSansSerif, choice.points, choice.bold,
                      choice.italic);
}

void applyLook(QWidget& widget, unsigned look) {
    // Black is set explicitly too, so that a desktop theme's light text colour does not come
    // through.
    setColour(widget, QPalette::WindowText, look & ui::whiteText ? Qt::white : Qt::black);
    // Alignment and wrapping reach labels only; on other widgets these flags do nothing. For
    // example, rightAligned | wordWrap is 2 | 4 = 6 and gives a wrapped label aligned right and
    // top.
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setAlignment((look & ui::rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignTop);
        label->setWordWrap(look & ui::wordWrap);
    }
    // The order matters for a push button with both flags: fillBackground sets its Button colour
    // first, and the white face then replaces it.
    if (look & ui::onPanelBody) {
        fillBackground(widget, colours::panelBody);
    }
    if (look & ui::whiteFace) {
        setColour(widget, QPalette::Button, Qt::white);
    }
}

}  // namespace

// CustomizeWindowHint drops Qt's default decorations, leaving the title, system menu and close
// button listed here, with no minimise or maximise button. `auxiliary` is kept by reference and
// must outlive the window.
PrincipalWindow::PrincipalWindow(ui::PrincipalControls& controls, AuxiliaryWindows& auxiliary)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      auxiliary_(auxiliary) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(
        QStringLiteral("Orvanta - Dirección General de Turismo - Comunidad de Valdoria"));

    auto* client = new PictureWidget(artwork::background, colours::mainBack);
    client->setObjectName(QStringLiteral("client"));
    // 9360 by 6780 twips make 624 by 452 pixels at 15 twips each.
    client->setFixedSize(pixels(9360), pixels(6780));
    setCentralWidget(client);
    buildControls(controls);
    buildMenu();
    chainTabOrder(controls);
    moveAmongOptionsWithArrowKeys(controls);
    runSearchOnEnter();
    // The client area keeps its design size; the window adds the menu bar, whose height
    // depends on the fonts.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The size is settled before the first show, because centring the window computes its position
    // from it.
    adjustSize();
    if (QWidget* list = widgetFor("List1")) {
        list->setFocus();
    }
}

QWidget* PrincipalWindow::widgetFor(std::string_view name) const {
    const auto found = widgets_.find(name);
    return found == widgets_.end() ? nullptr : found->second;
}

// Show events can come again, for instance after hide(). Without the flag each would pull the
// window back to the centre and install one more placement watcher.
void PrincipalWindow::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        placeNowAndWhenFramed(*this, [this] { centreOnScreen(*this); });
    }
    QMainWindow::showEvent(event);
}

void PrincipalWindow::buildControls(ui::PrincipalControls& controls) {
    for (const ui::ControlEntry& entry : controls.entries()) {
        if (entry.placement) {
            widgets_.emplace(ui::controlOf(entry.control).name(),
                             buildWidget(entry.control, *entry.placement));
        }
    }
}

QWidget* PrincipalWindow::buildWidget(const ui::ControlRef& control,
                                      const ui::ControlPlacement& placement) {
    // A null container means the client area, and a container whose widget is not built yet falls
    // back to it too. A panel must therefore come before its controls in entries(), or they would
    // land on the client at coordinates meant for the panel.
    QWidget* container =
        placement.container ? widgetFor(placement.container->name()) : centralWidget();
    QWidget* widget = makeMirroredWidget(control, container ? container : centralWidget());
    const std::string& name = ui::controlOf(control).name();
    widget->setObjectName(QString::fromStdString(name));
    widget->setAccessibleName(accessibleNameOf(name));
    // Position and size are rounded separately: a left and a width of 20 twips give 1 pixel each
    // and end at 2, though 40 twips alone would round to 3.
    widget->setGeometry(
        twipsRect(placement.left, placement.top, placement.width, placement.height));
    applyLook(*widget, placement.look);
    // Last: a label fits its caption to its box in this font, with its look and name set.
    widget->setFont(fontFor(placement.font));
    return widget;
}

void PrincipalWindow::buildMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Más Información"));
    menu->setObjectName(QStringLiteral("MasInfo"));
    QAction* help = menu->addAction(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("Ayuda"));
    help->setShortcut(helpShortcut);
    connect(help, &QAction::triggered, this, &PrincipalWindow::Ayuda_Click);
    QAction* about = menu->addAction(QStringLiteral("Acerca de..."));
    about->setObjectName(QStringLiteral("Acerca"));
    about->setShortcut(aboutShortcut);
    connect(about, &QAction::triggered, this, &PrincipalWindow::Acerca_Click);
    // Qt lets the focused widget claim a key before the menu's shortcuts see it, and a line edit
    // claims Ctrl+A to select its text.
    auto* precedence = new MenuShortcutsFirst({helpShortcut, aboutShortcut}, this);
    precedence->watch(*centralWidget());
}

// Enter in the search box searches as "Buscar" does, through the button, so that a
// disabled or hidden button searches no more than a click on it would.
void PrincipalWindow::runSearchOnEnter() {
    auto* text = qobject_cast<QLineEdit*>(widgetFor("Text2"));
    auto* search = qobject_cast<QPushButton*>(widgetFor("Command1"));
    // The cast gives null for a missing widget or one of another kind, and then no connection is
    // made.
    if (text && search) {
        connect(text, &QLineEdit::returnPressed, search, &QPushButton::click);
    }
}

void PrincipalWindow::moveAmongOptionsWithArrowKeys(const ui::PrincipalControls& controls) {
    // Captures the window and none of this call's locals, so a copy kept by OptionArrowKeys stays
    // usable after the method returns.
    const auto widgetOf = [this](const ui::OptionButton& option) {
        return qobject_cast<QAbstractButton*>(widgetFor(option.name()));
    };
    for (const ui::OptionGroup* group : {&controls.searchColumnGroup, &controls.agencyTypeGroup}) {
        new OptionArrowKeys(*group, widgetOf, this);
    }
}

void PrincipalWindow::chainTabOrder(const ui::PrincipalControls& controls) {
    QWidget* previous = nullptr;
    for (const ui::Control* control : controls.tabOrder()) {
        QWidget* widget = widgetFor(control->name());
        if (previous && widget) {
            setTabOrder(previous, widget);
        }
        // A control without a widget leaves `previous` alone, so the chain closes over the gap:
        // with A, B and C where B has none, Tab goes from A to C.
        previous = widget ? widget : previous;
    }
}

}  // namespace orvanta::gui
