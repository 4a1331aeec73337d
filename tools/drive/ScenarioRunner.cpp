/*
 * Carries out parsed commands one at a time on a window that lives as long as the runner, so each
 * command acts on the state the earlier ones left. Commands for controls go to the window's own
 * handlers, while answers, printer counts and print faults go to the test doubles around it. The
 * window prints through faultyPrinter_, which is built over surface_; a dump gathers the window's
 * state together with what boxes_ and surface_ hand over.
 */
#include "ScenarioRunner.h"

#include <variant>

#include "WindowDump.h"

namespace orvanta::drive {

using Kind = ScenarioCommand::Kind;

namespace {

// Clicks a push button, option button or check box; says whether the control was one.
bool clickIfClickable(const ui::ControlRef& control) {
    // Each kind has its own case and there is no catch-all, so a new kind of control has to be
    // placed on one side or the other here.
    return std::visit(ui::ByKind{
                          [](ui::CommandButton* button) {
                              button->click();
                              return true;
                          },
                          [](ui::OptionButton* option) {
                              option->click();
                              return true;
                          },
                          [](ui::CheckBox* box) {
                              box->click();
                              return true;
                          },
                          [](ui::Panel*) { return false; },
                          [](ui::Label*) { return false; },
                          [](ui::TextBox*) { return false; },
                          [](ui::ComboBox*) { return false; },
                          [](ui::ListBox*) { return false; },
                      },
                      control);
}

}  // namespace

// Members are built in the order of their declaration, not of this list: window_ is declared last,
// so boxes_ and faultyPrinter_ exist before it receives them and are destroyed after it.
ScenarioRunner::ScenarioRunner(DatabaseEngine& engine, std::ostream& dumps, Caching caching)
    : dumps_(dumps), window_(engine, boxes_, faultyPrinter_, caching) {}

void ScenarioRunner::run(const ScenarioCommand& command) {
    ui::PrincipalControls& controls = window_.controls();
    switch (command.kind) {
        case Kind::Skip:
            break;
        case Kind::Printers:
            // The count is set on surface_ itself, whereas PrintFail below goes to the
            // faultyPrinter_ wrapped around it.
            surface_.setPrinterCount(command.number);
            break;
        case Kind::Answer:
            boxes_.queueAnswer(command.answer);
            break;
        case Kind::Load:
            window_.Form_Load();
            break;
        case Kind::Text:
            controls.Text2.setText(command.value);
            break;
        case Kind::Type:
            controls.Combo1.typeText(command.value);
            break;
        case Kind::Focus:
            controls.Text2.focus();
            break;
        case Kind::Click:
            click(command.target);
            break;
        case Kind::Select:
            select(command.target, command.number);
            break;
        case Kind::PrintFail:
            faultyPrinter_.failOperation(command.number);
            break;
        case Kind::Dump:
            dump();
            break;
    }
}

// A disabled or hidden control ignores the click, as on screen.
void ScenarioRunner::click(const std::string& name) {
    for (const ui::ControlEntry& entry : window_.controls().entries()) {
        if (ui::controlOf(entry.control).name() == name) {
            // True means only that the control is of a clickable kind. A click that has no effect
            // therefore still counts as done and raises no error.
            if (clickIfClickable(entry.control)) {
                return;
            }
            // The name was found on a control that takes no clicks, so the search stops and ends
            // in the same error as an unknown name.
            break;
        }
    }
    throw ScenarioError("'" + name + "' is not a push button, option button or check box");
}

// An index past the last item picks nothing.
void ScenarioRunner::select(const std::string& name, int index) {
    ui::PrincipalControls& controls = window_.controls();
    // parseScenarioLine lets through only List1 and Combo1, which is why the else branch needs no
    // test. A command put together by other code gets no such check.
    if (name == "List1") {
        controls.List1.select(index);
    } else {
        controls.Combo1.select(index);
    }
}

void ScenarioRunner::dump() {
    writeWindowDump(dumps_, window_, boxes_.takeMessages(), surface_.takeEndedDocuments());
    // The JSON holds no raw line break, as JsonWriter escapes those inside texts, so this one
    // parts the dumps: one line each. The flush lets a reader of the stream see the dump before
    // the next command runs.
    dumps_ << '\n' << std::flush;
}

}  // namespace orvanta::drive
