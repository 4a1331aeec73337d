// The decoder protocol: the whole exchange between this program and its decoding process,
// orvanta-decoder, on one page. Every number of it is a constant below, used by both sides;
// raise kProtocolVersion with any change to what follows.
//
// 1. Start. The program starts each decoder with posix_spawn, in ChildProcessRunner.cpp,
//    never by forking. The program runs threads (Qt's, glib's, the search's). A forked
//    child of a threaded process may call only async-signal-safe functions until it
//    execs: a lock that another thread held at the fork stays locked in the child. A
//    decoder runs libmdb, glib, iconv and malloc, and would hang at random until its time
//    limit. A program started afresh has one thread and clean locks. Its standard input
//    and outputs are /dev/null, no signal is blocked, those the program handles are back
//    to their defaults, and its environment lacks what libmdb reads at open
//    (DecoderProgram.h).
//
// 2. Arguments, from argv[kVersionArgument]:
//      VERSION MEMORY CPU-SECONDS ANSWER-BYTES catalog
//      VERSION MEMORY CPU-SECONDS ANSWER-BYTES table INDEX SHARE-INDEX SHARE-COUNT [COLUMN...]
//    VERSION is kProtocolVersion; a decoder given another ends at once with kOtherVersion,
//    and one given malformed limits with kDecodeFailed and no note. The three limits
//    (limitArguments) are the decoder's address space in bytes (0: none), the processor
//    seconds it may use, in case the program dies and cannot stop a loop, and its answer's
//    largest size in bytes (0: any), since the memory the answer takes is not the
//    decoder's own. The request starts at argv[kFirstRequestArgument]: kCatalogRequest
//    asks for the names of the file's user tables; kTableRequest for the rows of share
//    SHARE-INDEX of SHARE-COUNT (PageShare.h) of the table at INDEX in the catalog, with
//    only the COLUMNs named, if any.
//
// 3. Descriptors. The decoder never sees a path; it is handed:
//      kFileDescriptor          the open, locked database file, read-only;
//      kAnswerDescriptor        an empty memory file for its answer;
//      kRequestDescriptor       a socket, for a catalog decoder that is to wait (step 4),
//                               else /dev/null;
//      kSecondAnswerDescriptor  a second answer file, beside that socket;
//      kProgressDescriptor      its progress counter (step 6).
//
// 4. The waiting catalog decoder. An open and its first query start one decoder, not two.
//    A catalog decoder with a socket does not end once its catalog is sealed. It sends the
//    byte kFirstAnswerSealed on the socket. Then it reads one more request, encoded by
//    encodeRequest(), up to the end of the socket: a table request. It answers that with
//    the libmdb handle and catalog it already has, in the second answer file, and its exit
//    status tells how that one ended. Nothing read means nothing asked: it ends with
//    kAnswered. A waiting decoder killed (SIGKILL) is replaced by a fresh one.
//
// 5. The answer. The decoder sizes its answer file, writes the answer and seals it against
//    writes, shrinking and growth (SealedAnswer.h). The program maps it read-only only with
//    every seal in place, so nothing changes the bytes after the program checked them. It
//    checks the whole answer before it trusts a value (DecodedWireFormat.h has the byte
//    layout). The answer starts with answerStamp(): "ORVJ" and kProtocolVersion. A
//    decoder that finds the file damaged leaves that stamp alone as its note.
//
// 6. Progress and time. The decoder raises a 64-bit counter in a shared memory file as it
//    reads the file's pages (DecoderProgress.h). The program stops a decoder whose counter
//    stands still for the stall limit (kStallLimit unless the caller sets one): it is
//    stopped, stuck, or blocked on storage that no longer answers. One that reads ever so
//    slowly runs on, up to the hard limit on its whole time (hardTimeLimit()). The
//    processor seconds it is given run kProcessorSecondsBeyondTimeLimit past that: SIGXCPU
//    there is a loop the program did not stop, a hang like any other. Under a lower limit
//    of the system's, the decoder ends with kSystemRefused instead (applyLimits()).
//
// 7. Exit statuses, and what the program makes of each. Kind is ChildOutcome::Kind
//    (ChildProcessRunner.h), verdict DecodeVerdict (IsolatedDecoder.h). "Again" is one
//    more try in a fresh decoder. Only Damaged is kept: a snapshot of the file
//    (FileSnapshot.h) gives it again without a decoder; any other verdict lets the next
//    query try afresh. A catalog's verdict other than Decoded fails the open.
//      status / end            kind          verdict                          again
//      kAnswered, sealed       Answered      Decoded, if the answer checks     no
//                                            out; else Damaged, or
//                                            OtherDecoder without the stamp
//      kAnswered, no answer    Unanswered    OtherDecoder                      no
//      kAnswered, unsealed     Failed        as kSendFailed                    yes
//        or too large
//      kDecodeFailed           DamageFound   Damaged with the note, else       no
//                                            OtherDecoder
//      kSendFailed             Failed        Damaged, if the fresh one fails   yes
//      kOutOfMemory            OutOfMemory   OutOfMemory                       no
//      kReadFailed             ReadFailed    ReadFailed                        no
//      kSystemRefused          Refused       Refused                           no
//      kOtherVersion           OtherVersion  OtherDecoder                      no
//      any other status        Failed        as kSendFailed                    yes
//      a crash signal          Failed        as kSendFailed                    yes
//      SIGXCPU                 TimedOut      TimedOut                          no
//      another hand's signal   Killed        Interrupted, if the fresh one     yes
//                                            fails or is killed too
//      past a time limit       TimedOut      TimedOut (the program kills it)   no
//    A crash signal is SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP or SIGSYS; a
//    crash is the file's damage only when a fresh decoder repeats it. Any other signal
//    comes from another hand (SIGKILL of the out-of-memory killer, SIGTERM, SIGHUP) and
//    says nothing of the file. Machine faults (OutOfMemory, ReadFailed, Refused,
//    Interrupted, TimedOut) are never called damage. A program short of memory to map an
//    answer, or refused the mapping, makes it OutOfMemory or Refused, whatever the status.
//    OtherDecoder asks for the installation to be repaired. A file that changed while it
//    was read is said to have changed, whatever its decoders said (FileSnapshot.cpp).
//
// 8. The version. kProtocolVersion comes first in the arguments and in every answer. A
//    decoder of another installation, older or newer, speaks another version: its answer
//    is not read, and the program blames the installation, not the file.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::jet::decoder {

constexpr std::uint32_t kProtocolVersion = 6;

// Step 2: where each argument is.
constexpr int kVersionArgument = 1;
constexpr int kMemoryArgument = 2;
constexpr int kProcessorSecondsArgument = 3;
constexpr int kAnswerBytesArgument = 4;
constexpr int kFirstRequestArgument = 5;
constexpr std::string_view kCatalogRequest = "catalog";
constexpr std::string_view kTableRequest = "table";

// Step 3.
constexpr int kFileDescriptor = 3;
constexpr int kAnswerDescriptor = 4;
constexpr int kRequestDescriptor = 5;
constexpr int kSecondAnswerDescriptor = 6;
constexpr int kProgressDescriptor = 7;
constexpr int kHighestDescriptor = kProgressDescriptor;

// Step 4.
constexpr char kFirstAnswerSealed = 'A';

// Step 6. Between two pages a decoder waits for the storage or decodes the rows of one
// page, and before the first it starts, which takes a memory checker a few seconds: ten
// seconds without a page is a decoder stopped or stuck.
constexpr std::chrono::milliseconds kStallLimit{10000};
constexpr long long kProcessorSecondsBeyondTimeLimit = 1;

// Step 6: the limit on a decoding's whole time for a file of `fileBytes`. libmdb decodes
// tens of megabytes a second, and a decoder reads each page once: one that reads on never
// hangs. This limit only has to stop a decoder the stall limit cannot, and leaves room
// for one ten times slower than 10 MB/s (slow storage, a memory checker) on top of a
// start of five seconds: fifty seconds at least.
std::chrono::milliseconds hardTimeLimit(std::uint64_t fileBytes);

// Step 7. The statuses begin at 3: C programs and shells commonly exit with 1 or 2 on a
// failure of their own, which says nothing of the file.
constexpr int kAnswered = 0;
constexpr int kDecodeFailed = 3;
constexpr int kSendFailed = 4;
constexpr int kOutOfMemory = 5;
constexpr int kReadFailed = 6;
constexpr int kSystemRefused = 7;
constexpr int kOtherVersion = 8;

// Step 2: the arguments before the request.
std::vector<std::string> limitArguments(std::size_t addressSpace, long long processorSeconds,
                                        std::size_t largestAnswer);

// Whether the arguments are of kProtocolVersion.
bool requestOfThisVersion(int argc, char** argv);

struct AppliedLimits {
    std::size_t largestAnswer;  // 0: no limit
};

// Applies the limits that limitArguments() gave, each within the hard limit the system
// already sets; nothing when they are missing or malformed. A file size limit is then met
// as EFBIG, not SIGXFSZ. A processor time limit of the system's, lower than the program's,
// ends the decoder with kSystemRefused.
std::optional<AppliedLimits> applyLimits(int argc, char** argv);

// Step 4: the arguments of a request as they travel on the socket, each ended by a NUL.
std::string encodeRequest(const std::vector<std::string>& arguments);
std::vector<std::string> decodeRequest(std::string_view bytes);

}  // namespace orvanta::jet::decoder
