// How conditions compare values. A null satisfies no condition, not even "<>". Texts
// compare in folded form (TextFolding.h). A number and a text compare numerically when
// the text is a plain decimal number ("12", "-3.5", "007"); any other text cannot be
// compared with a number, and then neither "=" nor "<>" holds, as with a null: a query
// that mixes the two kinds by mistake lists nothing rather than rows picked by chance.
#pragma once

#include <optional>
#include <string_view>

#include "LikePattern.h"
#include "QuerySyntax.h"
#include "data/FieldValue.h"

namespace orvanta {

// One value as conditions see it; a text is held in folded form.
struct Cell {
    FieldValue::Kind kind = FieldValue::Kind::Null;
    double number = 0;
    std::string_view folded;
};

// Digits with an optional sign and an optional fraction, nothing else around them.
std::optional<double> plainDecimalValue(std::string_view text);

// Whether `a` equals `b`; nothing when they cannot be compared (a null, a NaN, a text that
// is not a plain decimal number against a number).
std::optional<bool> cellsEqual(const Cell& a, const Cell& b);

// `value` Like `pattern`; a number takes part through its decimal text.
bool cellMatches(const Cell& value, const LikePattern& pattern);

// The same with the pattern read from a cell, compiled on each call.
bool cellMatchesPattern(const Cell& value, const Cell& pattern);

bool cellsSatisfy(Comparison comparison, const Cell& left, const Cell& right);

}  // namespace orvanta
