// What each fuzz target does with one input, shared with the test that replays the
// inputs kept under regressions/. Both return normally when the engine handled the input,
// an EngineError included; anything else (a crash, a sanitizer report, another exception)
// is the fault being looked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvanta::fuzz {

// The input as Agencias.mdb, opened through JetEngine and searched as the window does at
// start-up: its search for every agency, the brand catalogue and one agency's brands.
void openAndSearchDatabaseFile(std::span<const std::uint8_t> input);

// The input as a Jet file decoded in this very process, without the child the program
// decodes in: every table whole, then each of three shares of its pages, as a large file
// is read. A damaged file ends in JetDecodeError, which counts as handled.
void decodeJetImageInProcess(std::span<const std::uint8_t> input);

// The input as query texts and Like patterns over a small directory held in memory.
//   first byte even: query text, then its parameters, each after a NUL; a parameter
//                    starting with '#' is bound as the number that follows
//   first byte odd:  a Like pattern, a NUL, and a text to match it against
void runQueryOrPattern(std::span<const std::uint8_t> input);

// The input as one Jet text value decoded to UTF-8, after a text already in the buffer:
//   first byte odd: Jet 3 (code page 1252), even: UCS-2; next two bytes: the buffer's
//   limit, little-endian; the rest: the value's bytes.
// Throws std::logic_error when the result is not well-formed, passes the limit, or
// changes what the buffer held.
void decodeJetTextValue(std::span<const std::uint8_t> input);

// The input as a decoder's answer, laid where an answer's mapping lies (aligned) and
// checked as the program checks one. An answer it accepts must read back as it claims:
// every value within its column, every text well-formed and within the column's
// maximum, every number finite, and the same tables once written again. Throws
// std::logic_error when not; a refused answer (WireFormatError) counts as handled.
void checkDecoderAnswer(std::span<const std::uint8_t> input);

}  // namespace orvanta::fuzz
