// What the program and its decoding process agree on: where the decoder finds the file,
// how it is told its limits, and what its exit status means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::jet::decoder {

// The version of this agreement, the first argument of every request and written at the
// start of every answer (DecodedWireFormat.h). A decoder of another installation, older
// or newer, speaks another: its answer is not read, and the program asks for the
// installation to be repaired rather than blame the file.
constexpr std::uint32_t kProtocolVersion = 6;

// The open, locked database file, read-only; the decoder never sees a path.
constexpr int kFileDescriptor = 3;
// The empty memory file the decoder leaves its answer in, sealed (SealedAnswer.h).
constexpr int kAnswerDescriptor = 4;

// Exit statuses beside 0 (the answer was sent whole). Any other status, or a crash,
// counts as a failure to decode; a signal that another hand sends (SIGKILL, SIGTERM, ...)
// says nothing of the file.
constexpr int kDecodeFailed = 3;
constexpr int kSendFailed = 4;
// Reserved: the decoder ran out of memory, which says nothing about the file.
constexpr int kOutOfMemory = 5;
// Reserved: a read of the file failed or came back short, as when the file shrinks.
constexpr int kReadFailed = 6;
// Reserved: the system refused what the decoder needed: a limit lower than the program's
// (on its answer's size, on its processor time), or a call on its answer (a write, a seal).
constexpr int kSystemRefused = 7;
// Reserved: the request is of another version than the decoder's.
constexpr int kOtherVersion = 8;
// kDecodeFailed says the decoder found the file damaged only with its note in the answer
// file: the answer's start alone (DecodedWireFormat.h), of this version. Without it the
// status comes from a program that does not speak this agreement.

// The first arguments of every decoder: the protocol version, its memory cap in bytes
// (0: none), the CPU seconds it may use, in case the program dies and cannot stop a
// loop, and the largest answer it may write (0: no limit), since the memory its answer
// takes is not its own.
std::vector<std::string> limitArguments(std::size_t addressSpace, long long cpuSeconds,
                                        std::size_t largestAnswer);

// Whether argv[1] names kProtocolVersion.
bool requestOfThisVersion(int argc, char** argv);

struct AppliedLimits {
    std::size_t largestAnswer;  // 0: no limit
};

// Applies the limits that limitArguments() gave, from argv[2] to argv[4], each within
// the hard limit the system already sets; nothing when they are missing or malformed. A
// file size limit is then met as EFBIG, not SIGXFSZ, and a processor time limit of the
// system's, lower than the program's, ends the decoder with kSystemRefused.
std::optional<AppliedLimits> applyLimits(int argc, char** argv);

// The arguments after the limits.
constexpr int kFirstRequestArgument = 5;

// A shared memory file of one 64-bit counter, the decoder's descriptor 7, that the
// decoder raises as it reads pages of the file (DecoderProgress.h): a decoder whose
// counter stands still for the program's stall limit is stopped or stuck, one that
// reads ever so slowly is not.
constexpr int kProgressDescriptor = 7;

// A decoder asked for the "catalog" that has a socket as its descriptor
// kRequestDescriptor does not end once the catalog is sealed in descriptor 4: it says so
// with the byte kFirstAnswerSealed on the socket and reads one more request from it, up
// to its end (encodeRequest), a "table" request, which it answers with the libmdb handle
// and catalog it already has, sealed in kSecondAnswerDescriptor; its exit status then
// says how that one ended. An open and its first query so start one decoder, not two.
// Nothing read means nothing asked: the decoder ends.
constexpr int kRequestDescriptor = 5;
constexpr int kSecondAnswerDescriptor = 6;
constexpr char kFirstAnswerSealed = 'A';

// The arguments of a request as they travel on the socket, each ended by a NUL.
std::string encodeRequest(const std::vector<std::string>& arguments);
std::vector<std::string> decodeRequest(std::string_view bytes);

}  // namespace orvanta::jet::decoder
