// child_behaviour MEMORY CPU-SECONDS MODE [ARG...]
// A stand-in for the decoding program in the runner's tests, doing on request what a
// decoder on a damaged file might: answer, crash, loop, allocate without bound, exit with
// a status. It takes its limits as the decoder does.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/jet/DecoderProtocol.h"

extern char** environ;

namespace {

void send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) {
            std::_Exit(4);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Everything descriptor 3 holds, from its start.
void sendFile() {
    char chunk[4096];
    off_t offset = 0;
    for (ssize_t got; (got = pread(3, chunk, sizeof chunk, offset)) > 0; offset += got) {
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

}  // namespace

int main(int argc, char** argv) {
    if (!orvanta::jet::decoder::applyLimits(argc, argv) || argc < 4) {
        return 2;
    }
    const std::string_view mode = argv[3];
    if (mode == "echo" && argc == 6) {
        send(std::string(std::stoul(argv[4]), argv[5][0]));
    } else if (mode == "crash") {
        std::raise(SIGSEGV);
    } else if (mode == "abort") {
        std::abort();
    } else if (mode == "exit" && argc == 5) {
        return std::atoi(argv[4]);
    } else if (mode == "loop") {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
    return 0;
}
