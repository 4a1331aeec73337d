/*
 * Parses a query by recursive descent, with one method for each part of the grammar and one token
 * of lookahead. The whole text is split into tokens first, and the methods then share a single
 * position in that list. The accepting methods move the position only on a match, so a failure is
 * reported at the token that did not fit. No method steps past the closing End token, which keeps
 * reading the current token within bounds.
 */
#include "QueryParser.h"

#include <algorithm>
#include <array>
#include <utility>

#include "QueryErrors.h"
#include "QueryLexer.h"
#include "data/Table.h"

namespace orvanta {
namespace {

// These words cannot serve as bare names: a table called Order has to be written [Order].
constexpr std::array<std::string_view, 10> keywords = {
    "SELECT", "DISTINCT", "FROM", "WHERE", "AND", "ORDER", "BY", "ASC", "DESC", "LIKE"};

bool isKeyword(const Token& token) {
    if (token.kind != Token::Kind::Word) {
        return false;
    }
    return std::ranges::any_of(keywords, [&](std::string_view keyword) {
        return equalsIgnoringAsciiCase(token.value, keyword);
    });
}

class Parser {
  public:
    // The lexer runs over the full text here, so a bad character near the end is reported before a
    // grammar error near the start.
    explicit Parser(std::string_view queryText) : tokens_(tokenizeQuery(queryText)) {}

    SelectStatement statement() {
        SelectStatement result;
        expectKeyword("SELECT");
        result.distinct = acceptKeyword("DISTINCT");
        do {
            result.columns.push_back(columnName());
        } while (accept(Token::Kind::Comma));
        expectKeyword("FROM");
        do {
            result.tables.push_back(name("un nombre de tabla"));
        } while (accept(Token::Kind::Comma));
        if (acceptKeyword("WHERE")) {
            do {
                result.conditions.push_back(condition());
            } while (acceptKeyword("AND"));
        }
        if (acceptKeyword("ORDER")) {
            expectKeyword("BY");
            do {
                result.order.push_back(sortKey());
            } while (accept(Token::Kind::Comma));
        }
        // One closing semicolon is optional; a second one fails the End check below.
        accept(Token::Kind::Semicolon);
        if (current().kind != Token::Kind::End) {
            fail("el final de la consulta");
        }
        // Copied last, since operand() raises the count while the conditions are read.
        result.parameterCount = parameterCount_;
        return result;
    }

  private:
    const Token& current() const { return tokens_[position_]; }

    // The End token has no word to quote, so it gets a message of its own.
    [[noreturn]] void fail(std::string_view expectation) const {
        if (current().kind == Token::Kind::End) {
            throwSyntaxErrorAtEnd(expectation);
        }
        throwSyntaxErrorNear(current().source, expectation);
    }

    bool accept(Token::Kind kind) {
        if (current().kind != kind) {
            return false;
        }
        ++position_;
        return true;
    }

    // The kind is tested first because a bracketed name may spell a keyword and must not be taken
    // for one.
    bool acceptKeyword(std::string_view keyword) {
        if (current().kind != Token::Kind::Word ||
            !equalsIgnoringAsciiCase(current().value, keyword)) {
            return false;
        }
        ++position_;
        return true;
    }

    void expectKeyword(std::string_view keyword) {
        if (!acceptKeyword(keyword)) {
            fail(keyword);
        }
    }

    // A keyword is refused here, so "SELECT FROM t" fails at FROM instead of reading it as a
    // column.
    std::string name(std::string_view expectation) {
        const Token& token = current();
        if (token.kind != Token::Kind::BracketedName &&
            (token.kind != Token::Kind::Word || isKeyword(token))) {
            fail(expectation);
        }
        ++position_;
        return token.value;
    }

    ColumnName columnName() {
        ColumnName result;
        result.column = name("un nombre de columna");
        if (accept(Token::Kind::Dot)) {
            // The first name turns out to be the table. The second is read before the exchange
            // takes place, so for "Agencias.DSAGENCIA" the column moves to the table and DSAGENCIA
            // takes its place.
            result.table = std::exchange(result.column, name("un nombre de columna"));
        }
        return result;
    }

    // A constant or placeholder is one token, passed by the shared step at the end. A column
    // returns early because columnName() has already moved past its one or three tokens.
    Operand operand() {
        Operand result;
        const Token& token = current();
        switch (token.kind) {
            case Token::Kind::Text:
                result.constant = FieldValue::text(token.value);
                break;
            case Token::Kind::Number:
                result.constant = FieldValue::number(token.number);
                break;
            case Token::Kind::Placeholder:
                result.kind = Operand::Kind::Parameter;
                // Placeholders are numbered from 0 in reading order: "a = ? AND b = ?" gives 0 and
                // 1.
                result.parameter = parameterCount_++;
                break;
            case Token::Kind::Word:
            case Token::Kind::BracketedName:
                result.kind = Operand::Kind::Column;
                result.column = columnName();
                return result;
            default:
                fail("una columna, un texto, un número o ?");
        }
        ++position_;
        return result;
    }

    Condition condition() {
        Condition result;
        result.left = operand();
        if (accept(Token::Kind::Equal)) {
            result.comparison = Comparison::Equal;
        } else if (accept(Token::Kind::NotEqual)) {
            result.comparison = Comparison::NotEqual;
        } else if (acceptKeyword("LIKE")) {
            result.comparison = Comparison::Like;
        } else {
            fail("=, <> o Like");
        }
        result.right = operand();
        return result;
    }

    SortKey sortKey() {
        SortKey result;
        result.column = columnName();
        if (acceptKeyword("DESC")) {
            result.descending = true;
        } else {
            // ASC is the default, so the word is passed over if present and its absence is no
            // error.
            acceptKeyword("ASC");
        }
        return result;
    }

    std::vector<Token> tokens_;
    std::size_t position_ = 0;
    std::size_t parameterCount_ = 0;
};

}  // namespace

SelectStatement parseQuery(std::string_view queryText) {
    return Parser(queryText).statement();
}

}  // namespace orvanta
