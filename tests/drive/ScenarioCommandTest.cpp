/*
 * Feeds single lines to parseScenarioLine and checks the ScenarioCommand that comes back. A line
 * is skipped, throws ScenarioError, or yields a kind together with the fields that kind uses:
 * target, value, number or answer. Each case stands alone, since a line is parsed without
 * reference to the lines before it.
 */
#include <gtest/gtest.h>

#include "drive/ScenarioCommand.h"

namespace orvanta::drive {
namespace {

using Kind = ScenarioCommand::Kind;

TEST(ScenarioCommandTest, BlankAndCommentLinesAreSkipped) {
    for (const char* line : {"", "   ", "\t", "# load", "  # dump", "\r"}) {
        EXPECT_EQ(parseScenarioLine(line).kind, Kind::Skip) << line;
    }
}

// One blank after the control's name is the separator and is not part of the value; further blanks
// are. So four blanks after Text2 give a value of three, and a '#' there is typed text rather than
// a comment. A closing carriage return is dropped, so lines ended by CRLF read the same.
TEST(ScenarioCommandTest, ATypedValueIsTheRestOfTheLineBlanksIncluded) {
    struct Case {
        const char* line;
        Kind kind;
        const char* value;
    };
    for (const Case& c :
         {Case{"text Text2 garcía", Kind::Text, "garcía"}, Case{"text Text2", Kind::Text, ""},
          Case{"text Text2 ", Kind::Text, ""}, Case{"text Text2    ", Kind::Text, "   "},
          Case{"text Text2  a b ", Kind::Text, " a b "}, Case{"text Text2 # x", Kind::Text, "# x"},
          Case{"text Text2 ab\r", Kind::Text, "ab"},
          Case{"type Combo1 Sol y Mar", Kind::Type, "Sol y Mar"},
          Case{"type Combo1", Kind::Type, ""}}) {
        const ScenarioCommand command = parseScenarioLine(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.value, c.value) << c.line;
    }
}

TEST(ScenarioCommandTest, ReadsEveryCommandWithItsWords) {
    EXPECT_EQ(parseScenarioLine("printers 0").number, 0);
    EXPECT_EQ(parseScenarioLine("printers 3").kind, Kind::Printers);
    EXPECT_EQ(parseScenarioLine("answer cancel").answer, MessageAnswer::Cancel);
    EXPECT_EQ(parseScenarioLine("answer ok").answer, MessageAnswer::Ok);
    EXPECT_EQ(parseScenarioLine("load").kind, Kind::Load);
    EXPECT_EQ(parseScenarioLine("dump\r").kind, Kind::Dump);
    EXPECT_EQ(parseScenarioLine("focus Text2").kind, Kind::Focus);
    const ScenarioCommand click = parseScenarioLine("click CBOtras");
    EXPECT_EQ(click.kind, Kind::Click);
    EXPECT_EQ(click.target, "CBOtras");
    const ScenarioCommand select = parseScenarioLine("select Combo1 12");
    EXPECT_EQ(select.kind, Kind::Select);
    EXPECT_EQ(select.target, "Combo1");
    EXPECT_EQ(select.number, 12);
}

// Words are matched exactly and counted: "Load" fails on its capital and "load now" on its extra
// word. Numbers must be whole and not negative, and the names accepted depend on the command:
// "type Combo1" is read above while "type Combo2 a" is refused.
TEST(ScenarioCommandTest, UnreadableLinesAreErrors) {
    for (const char* line :
         {"lod",          "load now",        "dump 1",           "printers",
          "printers -1",  "printers x",      "printers 1.5",     "answer maybe",
          "focus List1",  "click",           "click A B",        "select List2 0",
          "select List1", "select List1 -1", "select Combo1 1x", "text Text3 abc",
          "text",         "textText2 a",     "type Combo2 a",    "Load"}) {
        EXPECT_THROW(parseScenarioLine(line), ScenarioError) << line;
    }
}

}  // namespace
}  // namespace orvanta::drive
