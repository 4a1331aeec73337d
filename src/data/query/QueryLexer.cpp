/*
 * Walks the query once from left to right, skipping blanks and choosing the kind of each token
 * from its first character. The reading methods share one position: each starts at the token's
 * first character and leaves the position just after its last, which is how the token's source
 * text is cut out afterwards. The first fault throws, so a caller gets either the complete list or
 * nothing.
 */
#include "QueryLexer.h"

#include <charconv>
#include <utility>

#include "QueryErrors.h"

namespace orvanta {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes of multi-byte UTF-8 count as letters, so names with accents read as one word.
bool startsWord(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool continuesWord(char c) {
    return startsWord(c) || isDigit(c);
}

Token tokenOf(Token::Kind kind, std::string value = {}) {
    Token token;
    token.kind = kind;
    token.value = std::move(value);
    return token;
}

class Lexer {
  public:
    explicit Lexer(std::string_view query) : query_(query) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        for (;;) {
            while (pos_ < query_.size() && isBlank(query_[pos_])) {
                ++pos_;
            }
            // The End token lets a reader look at the current token without checking for the end
            // of the list.
            if (pos_ == query_.size()) {
                tokens.push_back(tokenOf(Token::Kind::End));
                return tokens;
            }
            tokens.push_back(next());
        }
    }

  private:
    // Must be called with a character left to read.
    Token next() {
        const std::size_t start = pos_;
        const char c = query_[pos_];
        Token token = startsWord(c)           ? word()
                      : isDigit(c)            ? number()
                      : c == '\'' || c == '"' ? text(c)
                      : c == '['              ? bracketedName()
                                              : symbol();
        // A view into the caller's query text, so it is valid only as long as that text is.
        token.source = query_.substr(start, pos_ - start);
        return token;
    }

    Token word() {
        const std::size_t start = pos_;
        while (pos_ < query_.size() && continuesWord(query_[pos_])) {
            ++pos_;
        }
        return tokenOf(Token::Kind::Word, std::string(query_.substr(start, pos_ - start)));
    }

    Token number() {
        const std::size_t start = pos_;
        skipDigits();
        // The point belongs to the number only when a digit follows: "12.5" is one token, but
        // "12." is the number 12 and a Dot. Signs and exponents are not read.
        if (pos_ + 1 < query_.size() && query_[pos_] == '.' && isDigit(query_[pos_ + 1])) {
            ++pos_;
            skipDigits();
        }
        Token token = tokenOf(Token::Kind::Number);
        // from_chars ignores the locale, so the decimal separator is a point even where the system
        // uses a comma.
        const auto result =
            std::from_chars(query_.data() + start, query_.data() + pos_, token.number);
        if (result.ec != std::errc()) {
            throwSyntaxErrorNear(query_.substr(start, pos_ - start), "un número válido");
        }
        return token;
    }

    void skipDigits() {
        while (pos_ < query_.size() && isDigit(query_[pos_])) {
            ++pos_;
        }
    }

    // A quote inside the text is written twice.
    Token text(char quote) {
        Token token = tokenOf(Token::Kind::Text);
        const std::size_t start = pos_++;
        // Each pass copies up to the next quote. For 'it''s' the first pass adds "it", sees a
        // second quote and adds one; the next adds "s" and finds no quote after the closing one.
        // The other kind of quote is ordinary text.
        for (;;) {
            const std::size_t close = query_.find(quote, pos_);
            if (close == std::string_view::npos) {
                throwSyntaxErrorNear(query_.substr(start), "la comilla que cierra el texto");
            }
            token.value.append(query_.substr(pos_, close - pos_));
            pos_ = close + 1;
            if (pos_ == query_.size() || query_[pos_] != quote) {
                return token;
            }
            token.value.push_back(quote);
            ++pos_;
        }
    }

    Token bracketedName() {
        const std::size_t start = pos_;
        // The first "]" closes the name, so a name cannot contain one; blanks and digits are kept
        // as they are.
        const std::size_t close = query_.find(']', pos_);
        if (close == std::string_view::npos) {
            throwSyntaxErrorNear(query_.substr(start), "el cierre «]» del nombre");
        }
        pos_ = close + 1;
        return tokenOf(Token::Kind::BracketedName,
                       std::string(query_.substr(start + 1, close - start - 1)));
    }

    Token symbol() {
        const char c = query_[pos_++];
        switch (c) {
            case ',':
                return tokenOf(Token::Kind::Comma);
            case '.':
                return tokenOf(Token::Kind::Dot);
            case '=':
                return tokenOf(Token::Kind::Equal);
            case '?':
                return tokenOf(Token::Kind::Placeholder);
            case ';':
                return tokenOf(Token::Kind::Semicolon);
            case '<':
                if (pos_ < query_.size() && query_[pos_] == '>') {
                    ++pos_;
                    return tokenOf(Token::Kind::NotEqual);
                }
                break;
            default:
                break;
        }
        // A "<" without ">" ends here as well. The position is already past the character, hence
        // the step back to quote from it.
        throwSyntaxErrorNear(query_.substr(pos_ - 1, 20));
    }

    std::string_view query_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenizeQuery(std::string_view query) {
    return Lexer(query).run();
}

}  // namespace orvanta
