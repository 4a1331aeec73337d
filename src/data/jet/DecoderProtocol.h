// What the program and its decoding process agree on: where the decoder finds the file,
// how it is told its limits, and what its exit status means.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvanta::jet::decoder {

// The open, locked database file, read-only; the decoder never sees a path.
constexpr int kFileDescriptor = 3;
// The empty memory file the decoder leaves its answer in, sealed (SealedAnswer.h).
constexpr int kAnswerDescriptor = 4;

// Exit statuses beside 0 (the answer was sent whole). Any other end, a signal included,
// counts as a failure to decode.
constexpr int kDecodeFailed = 3;
constexpr int kSendFailed = 4;
// Reserved: the decoder ran out of memory, which says nothing about the file.
constexpr int kOutOfMemory = 5;
// Reserved: a read of the file failed or came back short, as when the file shrinks.
constexpr int kReadFailed = 6;

// The first arguments of every decoder: its memory cap in bytes (0: none), the CPU
// seconds it may use, in case the program dies and cannot stop a loop, and the largest
// answer it may write (0: no limit), since the memory its answer takes is not its own.
std::vector<std::string> limitArguments(std::size_t addressSpace, long long cpuSeconds,
                                        std::size_t largestAnswer);

// Applies the limits that limitArguments() gave, from argv[1] to argv[3]; false when
// they are missing or malformed.
bool applyLimits(int argc, char** argv);

// The arguments after the limits.
constexpr int kFirstRequestArgument = 4;

}  // namespace orvanta::jet::decoder
