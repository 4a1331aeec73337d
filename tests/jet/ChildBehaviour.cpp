// child_behaviour VERSION MEMORY CPU-SECONDS ANSWER-BYTES MODE [ARG...]
// child_behaviour VERSION MEMORY CPU-SECONDS ANSWER-BYTES wait COUNT CHARACTER
// A stand-in for the decoding program in the runner's tests, doing on request what a
// decoder on a damaged file, or on a troubled machine, might: answer, crash, loop (asleep,
// or spinning on the processor), allocate without bound, exit with a status, leave its
// answer unsealed or unwritten, end by a signal, stop itself, or read slowly on, raising
// its progress counter; or answer as a decoder of this version does, with tables without
// columns or with its note that the file is damaged. It takes its limits and answers as
// the decoder does.
// Asked to wait, it answers COUNT times CHARACTER, says so on its socket as a decoder that
// read a catalog does, and then does what the request it reads there asks, answering in
// its second answer file; "killed" ends it as another hand than the program's would.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/Table.h"
#include "data/jet/DecodedWireFormat.h"
#include "data/jet/DecoderProgress.h"
#include "data/jet/DecoderProtocol.h"
#include "data/jet/SealedAnswer.h"

namespace {

// The answer so far, left in the answer file at the end.
std::string answer;
int answerDescriptor = orvanta::jet::decoder::kAnswerDescriptor;

void send(std::string_view bytes) {
    answer.append(bytes);
}

// The answer written with only `seals`, as a faulty decoder might leave it.
int leaveWithSeals(int seals) {
    if (write(answerDescriptor, answer.data(), answer.size()) !=
            static_cast<ssize_t>(answer.size()) ||
        (seals != 0 && fcntl(answerDescriptor, F_ADD_SEALS, seals) != 0)) {
        return orvanta::jet::decoder::kSendFailed;
    }
    return 0;
}

// Everything the file descriptor holds, from its start.
void sendFile() {
    char chunk[4096];
    off_t offset = 0;
    for (ssize_t got;
         (got = pread(orvanta::jet::decoder::kFileDescriptor, chunk, sizeof chunk, offset)) > 0;
         offset += got) {
        send({chunk, static_cast<std::size_t>(got)});
    }
}

void sendEnvironment() {
    for (char** variable = environ; *variable != nullptr; ++variable) {
        send(*variable);
        send("\n");
    }
}

[[noreturn]] void allocateWithoutBound() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 4096; ++i) {
        blocks.push_back(std::make_unique<char[]>(std::size_t{64} << 20));
        blocks.back()[0] = 1;
    }
    send("allocated 256 GiB");
    std::exit(0);
}

// Raises the progress counter `count` times, one every `step`, as a decoder on storage so
// slow does that its whole reading takes far longer than a stall limit.
void progressSlowly(int count, std::chrono::milliseconds step) {
    orvanta::jet::DecoderProgress progress =
        orvanta::jet::DecoderProgress::attach(orvanta::jet::decoder::kProgressDescriptor);
    for (int i = 1; i <= count; ++i) {
        std::this_thread::sleep_for(step);
        progress.store(static_cast<std::uint64_t>(i) * 4096);
    }
    send("read slowly");
}

// The request the program sends on the socket, up to its end.
std::vector<std::string> requestOnSocket() {
    std::string bytes;
    char chunk[4096];
    for (ssize_t got;
         (got = read(orvanta::jet::decoder::kRequestDescriptor, chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return orvanta::jet::decoder::decodeRequest(bytes);
}

// The answer of a decoder of this version that holds the tables named, without columns.
void sendTables(int count, char** names) {
    orvanta::DecodedDatabase tables;
    for (int i = 0; i < count; ++i) {
        tables.addTable(names[i]);
    }
    std::string bytes(orvanta::jet::encodedSize(tables), '\0');
    orvanta::jet::encodeTables(tables, bytes);
    send(bytes);
}

// What a decoder that found the file damaged leaves: its note, and its status.
int sendDamageNote() {
    using namespace orvanta::jet;
    return sealAnswer(answerDescriptor, answerStamp()) == SealOutcome::Sealed
               ? decoder::kDecodeFailed
               : decoder::kSendFailed;
}

int act(int argc, char** argv);

// Answers, waits for the request on the socket, and does what it asks.
int answerThenWait(char** argv) {
    using namespace orvanta::jet::decoder;
    if (orvanta::jet::sealAnswer(kAnswerDescriptor, std::string(std::stoul(argv[2]), argv[3][0])) !=
            orvanta::jet::SealOutcome::Sealed ||
        write(kRequestDescriptor, &kFirstAnswerSealed, 1) != 1) {
        return orvanta::jet::decoder::kSendFailed;
    }
    std::vector<std::string> request = requestOnSocket();
    if (!request.empty() && request.front() == "killed") {
        std::raise(SIGKILL);
    }
    answerDescriptor = kSecondAnswerDescriptor;
    std::vector<char*> arguments = {argv[0]};
    for (std::string& word : request) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    return act(static_cast<int>(arguments.size()) - 1, arguments.data());
}

// The mode in argv[1] with its arguments after it.
int act(int argc, char** argv) {
    const std::string_view mode = argv[1];
    if (mode == "wait" && argc == 4) {
        return answerThenWait(argv);
    }
    if ((mode == "echo" || mode == "unsealed" || mode == "writable") && argc == 4) {
        send(std::string(std::stoul(argv[2]), argv[3][0]));
        if (mode == "unsealed") {
            return leaveWithSeals(0);
        }
        if (mode == "writable") {
            return leaveWithSeals(F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
        }
    } else if (mode == "tables") {
        sendTables(argc - 2, argv + 2);
    } else if (mode == "damage") {
        return sendDamageNote();
    } else if (mode == "crash") {
        std::raise(SIGSEGV);
    } else if (mode == "abort") {
        std::abort();
    } else if (mode == "exit" && argc == 3) {
        // An empty answer, sealed: only the status tells.
        orvanta::jet::sealAnswer(answerDescriptor, {});
        return std::atoi(argv[2]);
    } else if (mode == "signal" && argc == 3) {
        std::raise(std::atoi(argv[2]));
    } else if (mode == "leave") {
        return 0;  // with the answer file as it was given: empty
    } else if (mode == "slow" && argc == 4) {
        progressSlowly(std::atoi(argv[2]), std::chrono::milliseconds(std::atoi(argv[3])));
    } else if (mode == "loop") {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } else if (mode == "spin") {
        std::atomic<unsigned long> turns = 0;
        for (;;) {
            turns.fetch_add(1, std::memory_order_relaxed);
        }
    } else if (mode == "allocate") {
        allocateWithoutBound();
    } else if (mode == "file") {
        sendFile();
    } else if (mode == "environment") {
        sendEnvironment();
    } else {
        return 2;
    }
    return orvanta::jet::sealAnswer(answerDescriptor, answer) == orvanta::jet::SealOutcome::Sealed
               ? 0
               : orvanta::jet::decoder::kSendFailed;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int first = orvanta::jet::decoder::kFirstRequestArgument;
    if (!orvanta::jet::decoder::requestOfThisVersion(argc, argv) ||
        !orvanta::jet::decoder::applyLimits(argc, argv) || argc <= first) {
        return 2;
    }
    argv += first - 1;
    argc -= first - 1;
    return act(argc, argv);
}
