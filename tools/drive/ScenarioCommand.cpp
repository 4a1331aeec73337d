/*
 * Turns one scenario line into a ScenarioCommand, or throws ScenarioError with a message for the
 * person who wrote the line. parseScenarioLine drops the line end and sorts out blank and comment
 * lines, then commandOf tries three readers in turn: the typed-value forms on the raw line, the
 * session verbs, and last the control verbs, where an unknown verb ends in an error. Nothing is
 * run here, and a click's target is not checked against the window's controls.
 */
#include "ScenarioCommand.h"

#include <charconv>
#include <vector>

namespace orvanta::drive {
namespace {

using Kind = ScenarioCommand::Kind;

// Splits at runs of blanks and tabs. The words are views into `line`, so they may be used only
// while its characters live.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while ((position = line.find_first_not_of(" \t", position)) != std::string_view::npos) {
        // The last word has no blank after it; find_first_of then gives npos, which min cuts down
        // to the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t", position), line.size());
        words.push_back(line.substr(position, end - position));
        position = end;
    }
    return words;
}

int nonNegativeNumber(std::string_view word) {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars accepts a minus sign for an int, hence the separate test for negatives. Trailing
    // characters ("3x") and values too large for an int are refused as well.
    if (error != std::errc() || end != word.data() + word.size() || number < 0) {
        throw ScenarioError("'" + std::string(word) + "' is not a number of 0 or more");
    }
    return number;
}

// `text Text2 VALUE` and `type Combo1 VALUE`: the value keeps every blank after the one
// that parts it from the fixed words.
bool readsTypedValue(std::string_view line, std::string_view fixedWords, std::string& value) {
    // With the fixed words "text Text2", the line "text Text2  a" gives " a", as only one blank is
    // dropped, and "text Text2" alone gives an empty value. "text Text25" is no match, because the
    // next character is not a blank.
    if (!line.starts_with(fixedWords)) {
        return false;
    }
    const std::string_view rest = line.substr(fixedWords.size());
    if (!rest.empty() && rest.front() != ' ') {
        return false;
    }
    value = std::string(rest.empty() ? rest : rest.substr(1));
    return true;
}

// `count` includes the verb itself, so the message names one less. `words` must not be empty.
void expectWords(const std::vector<std::string_view>& words, std::size_t count) {
    if (words.size() != count) {
        throw ScenarioError("'" + std::string(words.front()) + "' takes " +
                            std::to_string(count - 1) + " word(s) after it");
    }
}

// load, dump, printers, printfail and answer; false for any other verb.
bool readsSessionCommand(std::string_view verb, const std::vector<std::string_view>& words,
                         ScenarioCommand& command) {
    if (verb == "load" || verb == "dump") {
        expectWords(words, 1);
        command.kind = verb == "load" ? Kind::Load : Kind::Dump;
    } else if (verb == "printers") {
        expectWords(words, 2);
        command.kind = Kind::Printers;
        command.number = nonNegativeNumber(words[1]);
    } else if (verb == "printfail") {
        expectWords(words, 2);
        command.kind = Kind::PrintFail;
        command.number = nonNegativeNumber(words[1]);
        // Zero passes nonNegativeNumber but names no operation, as the next one is number 1.
        if (command.number == 0) {
            throw ScenarioError("printfail counts operations from 1");
        }
    } else if (verb == "answer") {
        expectWords(words, 2);
        if (words[1] != "ok" && words[1] != "cancel") {
            throw ScenarioError("an answer is ok or cancel");
        }
        command.kind = Kind::Answer;
        command.answer = words[1] == "ok" ? MessageAnswer::Ok : MessageAnswer::Cancel;
    } else {
        return false;
    }
    return true;
}

// focus, click and select; any other verb is unknown.
void readControlCommand(std::string_view verb, const std::vector<std::string_view>& words,
                        ScenarioCommand& command) {
    if (verb == "focus") {
        expectWords(words, 2);
        if (words[1] != "Text2") {
            throw ScenarioError("only Text2 takes the focus");
        }
        command.kind = Kind::Focus;
        command.target = words[1];
    } else if (verb == "click") {
        expectWords(words, 2);
        command.kind = Kind::Click;
        // Any name is accepted here; ScenarioRunner::click throws if it finds no clickable control
        // of that name.
        command.target = words[1];
    } else if (verb == "select") {
        expectWords(words, 3);
        // ScenarioRunner::select treats every name other than List1 as Combo1, so this check is
        // what keeps other names from reaching it.
        if (words[1] != "List1" && words[1] != "Combo1") {
            throw ScenarioError("only List1 and Combo1 are selected from");
        }
        command.kind = Kind::Select;
        command.target = words[1];
        command.number = nonNegativeNumber(words[2]);
    } else {
        throw ScenarioError("unknown command '" + std::string(verb) + "'");
    }
}

ScenarioCommand commandOf(std::string_view line, const std::vector<std::string_view>& words) {
    ScenarioCommand command;
    // The typed forms come first and read the raw line, since splitting into words would lose the
    // blanks inside a value.
    if (readsTypedValue(line, "text Text2", command.value)) {
        command.kind = Kind::Text;
        command.target = "Text2";
        return command;
    }
    if (readsTypedValue(line, "type Combo1", command.value)) {
        command.kind = Kind::Type;
        command.target = "Combo1";
        return command;
    }
    const std::string_view verb = words.front();
    // Reached when the fixed words do not match exactly, for instance with two blanks between
    // them, a blank before the verb or another control's name.
    if (verb == "text" || verb == "type") {
        throw ScenarioError(verb == "text" ? "write 'text Text2 VALUE'"
                                           : "write 'type Combo1 VALUE'");
    }
    if (!readsSessionCommand(verb, words, command)) {
        readControlCommand(verb, words, command);
    }
    return command;
}

}  // namespace

ScenarioCommand parseScenarioLine(std::string_view line) {
    // Must come before the split: otherwise "load\r" would be an unknown verb, and a typed value
    // would end in the carriage return.
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::vector<std::string_view> words = wordsOf(line);
    // The empty test also guards the later uses of words.front(), which needs at least one word.
    if (words.empty() || words.front().starts_with('#')) {
        return {};
    }
    return commandOf(line, words);
}

}  // namespace orvanta::drive
