// Splits a query text into tokens. Keywords are words like any other here; the parser
// tells them apart, so a bracketed name such as [Order] is never one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

struct Token {
    enum class Kind {
        Word,
        BracketedName,
        Text,
        Number,
        Placeholder,
        Comma,
        Dot,
        Equal,
        NotEqual,
        Semicolon,
        End
    };

    Kind kind = Kind::End;
    std::string value;        // a word or name as written, a text literal without its quotes
    double number = 0;        // Number
    std::string_view source;  // the token as it stands in the query, for error messages
};

// The tokens of `query`, ending with one End token. Throws EngineError on a character
// that starts no token, an unclosed quote or bracket, or a number out of range.
std::vector<Token> tokenizeQuery(std::string_view query);

}  // namespace orvanta
