// One control of a window seen as its kind. Code that treats the kinds differently visits a
// ControlRef with ByKind, so that a kind added here fails to compile wherever it is not
// handled, instead of falling through a chain of casts.
#pragma once

#include <variant>

#include "ui/controls/Label.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/TextBox.h"

namespace orvanta::ui {

using ControlRef = std::variant<Panel*, Label*, CommandButton*, TextBox*, OptionButton*, CheckBox*,
                                ComboBox*, ListBox*>;

// What every kind shares.
inline Control& controlOf(const ControlRef& control) {
    return *std::visit([](Control* shared) { return shared; }, control);
}

// Overloads, one for each kind, for std::visit over a ControlRef. A kind that no overload
// takes as itself picks the deleted one: a new kind derived from ListBox, say, does not
// slip into the list box's overload.
template <class... Overloads>
struct ByKind : Overloads... {
    using Overloads::operator()...;
    template <class Unhandled>
    void operator()(const Unhandled*) const = delete;
};
template <class... Overloads>
ByKind(Overloads...) -> ByKind<Overloads...>;

}  // namespace orvanta::ui
