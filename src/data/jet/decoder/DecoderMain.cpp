// orvanta-decoder: the program's decoding process. It reads the Jet file through libmdb,
// page by page, and answers one request, or a catalog and then one table request, as
// DecoderProtocol.h lays out. libmdb may crash or loop on a damaged file: the program that
// starts this one watches its progress, sets its time and checks every byte it gets back.
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/jet/DecodedWireFormat.h"
#include "data/jet/DecoderProgress.h"
#include "data/jet/DecoderProtocol.h"
#include "data/jet/JetDecodeError.h"
#include "data/jet/JetImageDecoder.h"
#include "data/jet/PagedFile.h"
#include "data/jet/SealedAnswer.h"

namespace {

using namespace orvanta;
using namespace orvanta::jet;

[[noreturn]] void outOfMemory() {
    _exit(decoder::kOutOfMemory);
}

std::size_t number(std::string_view text) {
    std::size_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        throw JetDecodeError("malformed request");
    }
    return value;
}

// The catalog travels as tables without columns.
DecodedDatabase catalog(const JetFileReader& reader) {
    DecodedDatabase tables;
    for (const std::string& name : reader.tableNames()) {
        tables.addTable(name);
    }
    return tables;
}

// "table INDEX SHARE-INDEX SHARE-COUNT", then the columns.
constexpr std::size_t kTableRequestWords = 4;

DecodedDatabase decodeTableRequest(std::span<const std::string_view> request,
                                   const JetFileReader& reader) {
    if (request.size() < kTableRequestWords || request[0] != decoder::kTableRequest) {
        throw JetDecodeError("malformed request");
    }
    DecodedDatabase decoded;
    decoded.addTable({}) =
        reader.decodeTable(number(request[1]), PageShare{number(request[2]), number(request[3])},
                           request.subspan(kTableRequestWords));
    return decoded;
}

// The largest answer the program takes (0: any), which a sound file's stays well below.
std::size_t largestAnswer = 0;

// The exit status of a decoder whose answer ended as `sealing`: `whenSealed` once it is
// whole, else what kept it from being sealed.
int statusOf(SealOutcome sealing, int whenSealed) {
    switch (sealing) {
        case SealOutcome::Sealed:
            return whenSealed;
        case SealOutcome::OutOfMemory:
            return decoder::kOutOfMemory;
        case SealOutcome::Refused:
            return decoder::kSystemRefused;
        case SealOutcome::Failed:
            break;
    }
    return decoder::kSendFailed;
}

// The exit status of a decoder that found the file damaged, its note left in `answer`.
int refused(int answer) {
    return statusOf(sealAnswer(answer, answerStamp()), decoder::kDecodeFailed);
}

// The exit status of `work`, which leaves its message in the memory file `answer`.
template <typename Work>
int answered(const PagedFile& file, int answer, Work work) {
    DecodedDatabase decoded;
    try {
        decoded = work();
    } catch (const std::bad_alloc&) {
        return decoder::kOutOfMemory;
    } catch (...) {
        return file.readFailed() ? decoder::kReadFailed : refused(answer);
    }
    // A short read may have left libmdb a table that merely looks complete.
    if (file.readFailed()) {
        return decoder::kReadFailed;
    }
    const std::size_t size = encodedSize(decoded);
    if (largestAnswer != 0 && size > largestAnswer) {
        return decoder::kSendFailed;
    }
    // Written where the program will read it, with no message built beforehand.
    return statusOf(
        sealAnswer(answer, size, [&](const AnswerPieces& put) { encodeTables(decoded, put); }),
        decoder::kAnswered);
}

// The request that follows a waiting catalog, up to the end of the socket; empty when the
// program asks nothing more or the socket fails.
std::vector<std::string> nextRequest() {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(decoder::kRequestDescriptor, buffer, sizeof buffer);
        if (got == 0) {
            return decoder::decodeRequest(bytes);
        }
        if (got < 0 && errno != EINTR) {
            return {};
        }
        bytes.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
}

// Ends the decoder once its last answer is sealed, or it fails: nothing it holds needs
// freeing, the system takes it all back at once, and the program, which waits for this
// process to end, has its answer the sooner.
[[noreturn]] void endWith(int status) {
    _exit(status);
}

// The catalog, and then the one table request the program may send on the socket once it
// has it: without a socket, none.
[[noreturn]] void catalogThenTable(PagedFile& file) {
    // Static, as every reader here: the process ends (endWith) without freeing it, and a
    // reader that only a dead stack slot pointed to would show as a leak under memcheck.
    static std::unique_ptr<JetFileReader> reader;
    const int status = answered(file, decoder::kAnswerDescriptor, [&] {
        reader = std::make_unique<JetFileReader>(&file);
        return catalog(*reader);
    });
    const char sealed = decoder::kFirstAnswerSealed;
    if (status != decoder::kAnswered ||
        send(decoder::kRequestDescriptor, &sealed, 1, MSG_NOSIGNAL) != 1) {
        endWith(status);
    }
    const std::vector<std::string> request = nextRequest();
    if (request.empty()) {
        endWith(decoder::kAnswered);
    }
    const std::vector<std::string_view> arguments(request.begin(), request.end());
    endWith(answered(file, decoder::kSecondAnswerDescriptor,
                     [&] { return decodeTableRequest(arguments, *reader); }));
}

[[noreturn]] void decodeAndSend(std::span<const std::string_view> request) {
    struct stat status {};
    if (fstat(decoder::kFileDescriptor, &status) != 0) {
        endWith(decoder::kReadFailed);
    }
    PagedFile file(decoder::kFileDescriptor, static_cast<std::uint64_t>(status.st_size));
    DecoderProgress progress = DecoderProgress::attach(decoder::kProgressDescriptor);
    file.showProgressIn(&progress);
    if (request.size() == 1 && request[0] == decoder::kCatalogRequest) {
        catalogThenTable(file);
    }
    static std::unique_ptr<JetFileReader> reader;
    endWith(answered(file, decoder::kAnswerDescriptor, [&] {
        reader = std::make_unique<JetFileReader>(&file);
        return decodeTableRequest(request, *reader);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    // Running out of memory says nothing about the file; the exit status tells the
    // program so, rather than a crash it would take for damage.
    std::set_new_handler(outOfMemory);
    if (!decoder::requestOfThisVersion(argc, argv)) {
        return decoder::kOtherVersion;
    }
    const std::optional<decoder::AppliedLimits> limits = decoder::applyLimits(argc, argv);
    if (!limits) {
        return decoder::kDecodeFailed;
    }
    largestAnswer = limits->largestAnswer;
    const std::vector<std::string_view> request(argv + decoder::kFirstRequestArgument, argv + argc);
    decodeAndSend(request);
}
