// One line of a scenario: what a user (or the test) does to the main window.
//
//   printers N            installed printers reported from now on (1 unless told)
//   answer ok|cancel      the answer to the next question with OK and Cancel
//   load                  the window's load handling
//   text Text2 VALUE      text typed into Text2 (runs nothing)
//   type Combo1 VALUE     text typed into Combo1's field (chooses no item, runs nothing)
//   focus Text2           Text2 receives the focus
//   click NAME            a click on a push button, option button or check box
//   select List1|Combo1 I the user picks item I
//   printfail N           the Nth print operation from now fails like a faulty printer
//   dump                  one line of JSON with the window's state
//
// VALUE is the rest of the line after the fixed words and one blank, blanks included.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "data/MessageBoxes.h"

namespace orvanta::drive {

// A line that is not a command of the scenario language.
class ScenarioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ScenarioCommand {
    enum class Kind {
        Skip,
        Printers,
        Answer,
        Load,
        Text,
        Type,
        Focus,
        Click,
        Select,
        PrintFail,
        Dump
    };
    Kind kind = Kind::Skip;
    std::string target;  // the control named by text, type, focus, click and select
    std::string value;   // the typed text
    int number = 0;      // printers N, select ... I, printfail N
    MessageAnswer answer = MessageAnswer::Ok;
};

// Blank lines and lines starting with '#' give Kind::Skip. Throws ScenarioError when the
// line cannot be read. A line's final carriage return (a CR LF line end) is dropped.
ScenarioCommand parseScenarioLine(std::string_view line);

}  // namespace orvanta::drive
