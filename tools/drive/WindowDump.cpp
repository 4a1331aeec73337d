/*
 * Writes the window's state as a single JSON object with the members controls, summary, messages,
 * printAborted and print, in that order. The functions share one JsonWriter and rely on its
 * nesting: each adds its part at the point where the caller left the document open. Controls and
 * printed items are variants, so std::visit picks the code for each kind. The caller passes in the
 * messages and documents; the rest is read from the window.
 */
#include "WindowDump.h"

#include <variant>

namespace orvanta::drive {
namespace {

using namespace orvanta::ui;
using namespace orvanta::testing;

// Serves both ComboBox and ListBox through their common base. It writes two members, so the
// control's object must be open; an empty list still gives "items":[] and an index.
void writeItems(JsonWriter& json, const ListControl& list) {
    json.key("items").beginArray();
    for (const std::string_view item : list.items()) {
        json.text(item);
    }
    json.endArray();
    json.key("index").integer(list.index());
}

void writeCaption(JsonWriter& json, const CaptionedControl& control) {
    json.key("caption").text(control.caption());
}

// What each kind holds, in a fixed order: items, index, text, caption, value.
void writeState(JsonWriter& json, const ControlRef& control) {
    // A Panel adds nothing of its own and ends up with just visible and enabled. An option
    // button's value is written as true or false, a check box's as a number.
    std::visit(ByKind{
                   [](const Panel*) {},
                   [&](const Label* label) { writeCaption(json, *label); },
                   [&](const CommandButton* button) { writeCaption(json, *button); },
                   [&](const TextBox* box) { json.key("text").text(box->text()); },
                   [&](const OptionButton* option) {
                       writeCaption(json, *option);
                       json.key("value").boolean(option->value());
                   },
                   [&](const CheckBox* box) {
                       writeCaption(json, *box);
                       json.key("value").integer(box->value());
                   },
                   [&](const ComboBox* combo) {
                       writeItems(json, *combo);
                       json.key("text").text(combo->text());
                   },
                   [&](const ListBox* list) { writeItems(json, *list); },
               },
               control);
}

// The control's name becomes the member name, so two entries of one name would give the same key
// twice in "controls". Visible and enabled follow the state for every kind, as they come from the
// shared base.
void writeControl(JsonWriter& json, const ControlRef& control) {
    const Control& shared = controlOf(control);
    json.key(shared.name()).beginObject();
    writeState(json, control);
    json.key("visible").boolean(shared.visible());
    json.key("enabled").boolean(shared.enabled());
    json.endObject();
}

// Only OkCancel is told apart; any other value is written as "ok".
const char* buttonsName(MessageButtons buttons) {
    return buttons == MessageButtons::OkCancel ? "okcancel" : "ok";
}

const char* iconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Question:
            return "question";
        case MessageIcon::Information:
            return "information";
        // None leaves the switch and shares the final return, which also gives a value outside the
        // enumeration a name.
        case MessageIcon::None:
            break;
    }
    return "none";
}

// One of two overloads, for text and for rules, between which the visit in writePrint chooses by
// the item's type. A further kind of printed item needs its own overload, or that visit does not
// compile. The "op" member tells a reader of the dump which kind it has.
void writePrinted(JsonWriter& json, const PrintedText& text) {
    json.beginObject();
    json.key("op").text("text");
    json.key("x").number(text.x);
    json.key("y").number(text.y);
    json.key("font").text(text.font);
    json.key("size").number(text.size);
    json.key("bold").boolean(text.bold);
    json.key("italic").boolean(text.italic);
    json.key("text").text(text.text);
    json.endObject();
}

void writePrinted(JsonWriter& json, const PrintedRule& rule) {
    json.beginObject();
    json.key("op").text("line");
    json.key("x1").number(rule.x1);
    json.key("y1").number(rule.y1);
    json.key("x2").number(rule.x2);
    json.key("y2").number(rule.y2);
    json.key("width").integer(rule.width);
    json.endObject();
}

}  // namespace

// Adds a member, so it needs an open object around it. A document becomes an object and each page
// an array of items: one document of two pages gives "print":[{"pages":[[...],[...]]}]. With no
// documents the member is still there, as an empty array.
void writePrint(JsonWriter& json, const std::vector<PrintedDocument>& documents) {
    json.key("print").beginArray();
    for (const PrintedDocument& document : documents) {
        json.beginObject().key("pages").beginArray();
        for (const PrintedPage& page : document.pages) {
            json.beginArray();
            for (const PrintedItem& item : page) {
                // The generic lambda passes the item on with its own type, which lets overload
                // resolution find the matching writePrinted.
                std::visit([&](const auto& printed) { writePrinted(json, printed); }, item);
            }
            json.endArray();
        }
        json.endArray().endObject();
    }
    json.endArray();
}

void writeControls(JsonWriter& json, PrincipalControls& controls) {
    json.key("controls").beginObject();
    // Controls appear in the order of entries(), which thus sets the order of the members in the
    // dump.
    for (const ControlEntry& entry : controls.entries()) {
        writeControl(json, entry.control);
    }
    json.endObject();
}

void writeSummary(JsonWriter& json, const SearchSummary& summary) {
    json.key("summary").beginObject();
    json.key("criterionLine").text(summary.criterionLine);
    json.key("typesLine").text(summary.typesLine);
    json.endObject();
}

// Messages keep the order of the vector, and an empty one gives an empty array rather than a
// missing member.
void writeMessages(JsonWriter& json, const std::vector<RecordedMessage>& messages) {
    json.key("messages").beginArray();
    for (const RecordedMessage& message : messages) {
        json.beginObject();
        json.key("title").text(message.title);
        json.key("text").text(message.text);
        json.key("buttons").text(buttonsName(message.buttons));
        json.key("icon").text(iconName(message.icon));
        json.endObject();
    }
    json.endArray();
}

void writeWindowDump(std::ostream& out, Principal& window,
                     const std::vector<RecordedMessage>& messages,
                     const std::vector<PrintedDocument>& documents) {
    // Writing straight to `out` keeps a long dump from being held whole: the text goes out in
    // pieces once it passes the writer's limit.
    JsonWriter json(out);
    json.beginObject();
    writeControls(json, window.controls());
    writeSummary(json, window.summary());
    writeMessages(json, messages);
    json.key("printAborted").boolean(window.printAborted());
    writePrint(json, documents);
    json.endObject();
    // JsonWriter does not flush when it is destroyed, so without this call the tail of the dump,
    // or the whole of a short one, would be lost. No line end is written; ScenarioRunner::dump
    // adds it.
    json.flush();
}

}  // namespace orvanta::drive
