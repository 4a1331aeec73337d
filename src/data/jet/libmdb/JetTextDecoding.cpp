#include "JetTextDecoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "data/text/Utf8.h"

namespace orvanta::jet {
namespace {

// CP1252's characters for the bytes 0x80-0x9F; 0 for the five bytes it leaves undefined,
// which libmdb's conversion shows as '?'. Every other byte is the code point of its value.
constexpr std::array<char16_t, 32> kCp1252From80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A byte that stands for one of the characters U+0001..U+007F.
bool isAscii(std::uint8_t byte) {
    return byte != 0 && byte < 0x80;
}

// The high bit of each of the eight bytes (little-endian) that is not isAscii: exact for
// the lowest such byte, which is all that is asked of it.
std::uint64_t nonAsciiBytes(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    return (eight | ((eight - kOnes) & ~eight)) & kHighBits;
}

// The eight bytes of `bytes` from `at`; where fewer are left, those followed by zero bytes,
// read from the last eight of `bytes`, which has at least eight.
std::uint64_t eightFrom(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t eight = 0;
    const std::size_t left = bytes.size() - at;
    if (left >= 8) {
        std::memcpy(&eight, bytes.data() + at, 8);
        return eight;
    }
    std::memcpy(&eight, bytes.data() + bytes.size() - 8, 8);
    return eight >> (8 * (8 - left));
}

// Writes UTF-8 into a window of the caller's, up to its end; a character that does not fit
// ends the text.
class Utf8Writer {
  public:
    Utf8Writer(char* begin, char* end) : next_(begin), end_(end) {}

    bool put(char32_t c) {
        if (end_ - next_ >= static_cast<std::ptrdiff_t>(longestUtf8Sequence)) {
            next_ = encodeUtf8(c, next_);
            return true;
        }
        char bytes[longestUtf8Sequence];
        const std::ptrdiff_t count = encodeUtf8(c, bytes) - bytes;
        if (end_ - next_ < count) {
            return false;
        }
        next_ = std::copy_n(bytes, count, next_);
        return true;
    }
    // The characters U+0001..U+007F that `bytes` starts with, one byte each, as many as
    // fit; returns how many. Most of a directory's text is such runs: they are looked at
    // and copied eight at a time, the bytes past the run written but not kept.
    std::size_t putAscii(std::span<const std::uint8_t> bytes) {
        std::size_t at = 0;
        while (bytes.size() >= 8 && at < bytes.size() && end_ - next_ >= 8) {
            const std::uint64_t eight = eightFrom(bytes, at);
            std::memcpy(next_, &eight, 8);
            const std::uint64_t stops = nonAsciiBytes(eight);
            if (stops != 0) {
                const auto kept = static_cast<std::size_t>(std::countr_zero(stops) / 8);
                next_ += kept;
                return at + kept;
            }
            next_ += 8;
            at += 8;
        }
        while (at < bytes.size() && next_ != end_ && isAscii(bytes[at])) {
            *next_++ = static_cast<char>(bytes[at++]);
        }
        return at;
    }
    char* next() const { return next_; }

  private:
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
    // The characters of a one-byte stretch of the compressed form that `bytes` starts
    // with, none of them a surrogate, as many as fit; returns how many.
    std::size_t takeAscii(std::span<const std::uint8_t> bytes) {
        if (high_ != 0) {
            high_ = 0;
            if (!out_.put(kUnknown)) {
                return 0;
            }
        }
        return out_.putAscii(bytes);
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
        if (oneByte && isAscii(bytes[at])) {
            at += units.takeAscii(bytes.subspan(at));
            // A character of the stretch left over did not fit.
            if (at < bytes.size() && isAscii(bytes[at])) {
                return;
            }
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

char32_t cp1252Character(std::uint8_t byte) {
    if (byte < 0x80 || byte >= 0xA0) {
        return byte;
    }
    const char32_t c = kCp1252From80[byte - 0x80];
    return c == 0 ? kUnknown : c;
}

void decodeCp1252(std::span<const std::uint8_t> bytes, Utf8Writer& out) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (isAscii(bytes[at])) {
            at += out.putAscii(bytes.subspan(at));
            if (at < bytes.size() && isAscii(bytes[at])) {
                return;
            }
            continue;
        }
        const std::uint8_t byte = bytes[at++];
        if (byte == 0 || !out.put(cp1252Character(byte))) {
            return;
        }
    }
}

bool isCompressed(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

}  // namespace

std::size_t decodeJetText(std::span<const std::uint8_t> bytes, JetTextForm form,
                          std::span<char> out) {
    Utf8Writer writer(out.data(), out.data() + out.size());
    if (form == JetTextForm::Cp1252) {
        decodeCp1252(bytes, writer);
    } else {
        Ucs2Units units(writer);
        isCompressed(bytes) ? decodeCompressedUcs2(bytes.subspan(2), units)
                            : decodePlainUcs2(bytes, units);
    }
    return static_cast<std::size_t>(writer.next() - out.data());
}

void appendJetText(std::span<const std::uint8_t> bytes, JetTextForm form, std::string& out,
                   std::size_t limit) {
    const std::size_t start = out.size();
    if (start >= limit) {
        return;
    }
    out.resize(start + std::min(limit - start, largestUtf8Bytes(bytes.size())));
    const std::size_t written =
        decodeJetText(bytes, form, std::span(out.data() + start, out.size() - start));
    out.resize(start + written);
}

}  // namespace orvanta::jet
