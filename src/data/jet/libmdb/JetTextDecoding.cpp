#include "JetTextDecoding.h"

#include <algorithm>
#include <array>

namespace orvanta::jet {
namespace {

// CP1252's characters for the bytes 0x80-0x9F; 0 for the five bytes it leaves undefined,
// which libmdb's conversion shows as '?'. Every other byte is the code point of its value.
constexpr std::array<char16_t, 32> kCp1252From80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes UTF-8 into a window of the caller's string that was made large enough for the
// value, up to the limit; a character that does not fit ends the text.
class Utf8Writer {
  public:
    Utf8Writer(char* begin, char* end) : next_(begin), end_(end) {}

    bool put(char32_t c) {
        if (c < 0x80) {
            return putBytes(1, {static_cast<char>(c)});
        }
        if (c < 0x800) {
            return putBytes(2, {lead(0xC0, c >> 6), trail(c)});
        }
        if (c < 0x10000) {
            return putBytes(3, {lead(0xE0, c >> 12), trail(c >> 6), trail(c)});
        }
        return putBytes(4, {lead(0xF0, c >> 18), trail(c >> 12), trail(c >> 6), trail(c)});
    }
    char* next() const { return next_; }

  private:
    static char lead(unsigned marker, char32_t bits) { return static_cast<char>(marker | bits); }
    static char trail(char32_t bits) { return static_cast<char>(0x80 | (bits & 0x3F)); }

    bool putBytes(std::ptrdiff_t count, std::array<char, 4> bytes) {
        if (end_ - next_ < count) {
            return false;
        }
        next_ = std::copy_n(bytes.begin(), count, next_);
        return true;
    }

    char* next_;
    char* end_;
};

constexpr char32_t kUnknown = '?';

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Turns UCS-2 units into characters, joining surrogate pairs. False once the text ends:
// at a U+0000 or when the writer is full.
class Ucs2Units {
  public:
    explicit Ucs2Units(Utf8Writer& out) : out_(out) {}

    bool take(char32_t unit) {
        if (high_ != 0) {
            const char32_t high = high_;
            high_ = 0;
            if (isLowSurrogate(unit)) {
                return out_.put(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            }
            if (!out_.put(kUnknown)) {
                return false;
            }
        }
        if (isHighSurrogate(unit)) {
            high_ = unit;
            return true;
        }
        if (unit == 0) {
            return false;
        }
        return out_.put(isLowSurrogate(unit) ? kUnknown : unit);
    }
    void finish() {
        if (high_ != 0) {
            out_.put(kUnknown);
        }
    }

  private:
    Utf8Writer& out_;
    char32_t high_ = 0;
};

char32_t unitAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<char32_t>(bytes[at] | (bytes[at + 1] << 8));
}

void decodePlainUcs2(std::span<const std::uint8_t> bytes, Ucs2Units& units) {
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        if (!units.take(unitAt(bytes, at))) {
            return;
        }
    }
    units.finish();
}

// libmdb tests for the 00 switch before it pairs two bytes, so a character whose low byte
// is 00 cannot appear in the two-byte stretches of the compressed form: read so, it switches.
void decodeCompressedUcs2(std::span<const std::uint8_t> bytes, Ucs2Units& units) {
    bool oneByte = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] == 0) {
            oneByte = !oneByte;
            ++at;
            continue;
        }
        if (!oneByte && at + 1 == bytes.size()) {
            break;
        }
        if (!units.take(oneByte ? bytes[at] : unitAt(bytes, at))) {
            return;
        }
        at += oneByte ? 1 : 2;
    }
    units.finish();
}

void decodeCp1252(std::span<const std::uint8_t> bytes, Utf8Writer& out) {
    for (const std::uint8_t byte : bytes) {
        char32_t c = byte;
        if (byte >= 0x80 && byte < 0xA0) {
            c = kCp1252From80[byte - 0x80];
            c = c == 0 ? kUnknown : c;
        }
        if (byte == 0 || !out.put(c)) {
            return;
        }
    }
}

bool isCompressed(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

}  // namespace

void appendJetText(std::span<const std::uint8_t> bytes, JetTextForm form, std::string& out,
                   std::size_t limit) {
    const std::size_t start = out.size();
    if (start >= limit) {
        return;
    }
    // No byte of a value becomes more than three bytes of UTF-8.
    out.resize(start + std::min(limit - start, 3 * bytes.size()));
    Utf8Writer writer(out.data() + start, out.data() + out.size());
    if (form == JetTextForm::Cp1252) {
        decodeCp1252(bytes, writer);
    } else {
        Ucs2Units units(writer);
        isCompressed(bytes) ? decodeCompressedUcs2(bytes.subspan(2), units)
                            : decodePlainUcs2(bytes, units);
    }
    out.resize(static_cast<std::size_t>(writer.next() - out.data()));
}

}  // namespace orvanta::jet
