/*
 * Splits CSV text into records in a single forward pass. parseCsv calls readRecord until the input
 * is used up; each record takes fields until a line end or the end of input. The position and the
 * line counter move together, so whichever method consumes a line end must also count it.
 */
#include "CsvReader.h"

namespace orvanta::jet {

namespace {

class CsvParser {
  public:
    explicit CsvParser(std::string_view input) : input_(input) {
        if (input_.starts_with("\xEF\xBB\xBF")) {
            pos_ = 3;
        }
    }

    bool atEnd() const { return pos_ >= input_.size(); }

    CsvRecord readRecord() {
        CsvRecord record{.line = line_, .fields = {}};
        // A comma promises another field, even at the end of input: "a," gives two fields, the
        // second empty. A blank line gives one empty field.
        while (true) {
            record.fields.push_back(readField());
            if (atEnd()) {
                return record;
            }
            if (input_[pos_] == ',') {
                ++pos_;
                continue;
            }
            skipLineEnd();
            return record;
        }
    }

  private:
    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

    // Must be called on a CR or LF. CR LF is taken as one line end, so it counts once.
    void skipLineEnd() {
        if (input_[pos_] == '\r' && pos_ + 1 < input_.size() && input_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
    }

    CsvField readField() { return !atEnd() && input_[pos_] == '"' ? readQuoted() : readPlain(); }

    CsvField readPlain() {
        CsvField field;
        while (!atEnd() && input_[pos_] != ',' && !isLineEnd(input_[pos_])) {
            if (input_[pos_] == '"') {
                throw CsvError(line_, "a quote inside an unquoted field");
            }
            field.text.push_back(input_[pos_++]);
        }
        return field;
    }

    // Line breaks inside the quotes are kept in the text. An unclosed field is reported on the
    // line where it opened, since by then line_ has moved on.
    CsvField readQuoted() {
        const std::size_t openedOn = line_;
        CsvField field{.text = {}, .quoted = true};
        ++pos_;
        while (true) {
            if (atEnd()) {
                throw CsvError(openedOn, "a quoted field that is never closed");
            }
            const char c = input_[pos_++];
            if (c == '"') {
                // A quote followed by another is text: "a""b" in quotes gives a"b.
                if (atEnd() || input_[pos_] != '"') {
                    break;
                }
                ++pos_;
            } else if (c == '\n' || (c == '\r' && (atEnd() || input_[pos_] != '\n'))) {
                ++line_;
            }
            field.text.push_back(c);
        }
        if (!atEnd() && input_[pos_] != ',' && !isLineEnd(input_[pos_])) {
            throw CsvError(line_, "text after the closing quote of a field");
        }
        return field;
    }

    std::string_view input_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

std::vector<CsvRecord> parseCsv(std::string_view contents) {
    CsvParser parser(contents);
    std::vector<CsvRecord> records;
    while (!parser.atEnd()) {
        records.push_back(parser.readRecord());
    }
    return records;
}

}  // namespace orvanta::jet
