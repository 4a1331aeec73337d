// orvanta-decoder MEMORY CPU-SECONDS ANSWER-BYTES catalog
// orvanta-decoder MEMORY CPU-SECONDS ANSWER-BYTES table INDEX SHARE SHARES [COLUMN...]
//
// The program's decoding process. It reads the Jet file open as its descriptor 3 through
// libmdb, page by page, and leaves the names of the file's user tables, or the rows of
// one share of one table (with only the columns named, if any), in the wire format in
// the answer file it is given as descriptor 4, sealed; its exit status says how it ended
// (DecoderProtocol.h). libmdb may crash or loop on a damaged file: the program that
// starts this one sets the deadline and checks every byte it gets back.
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/jet/DecodedWireFormat.h"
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
DecodedDatabase catalog(PagedFile& file) {
    DecodedDatabase tables;
    for (std::string& name : readJetTableNames(&file)) {
        tables.addTable(std::move(name));
    }
    return tables;
}

DecodedDatabase decodeRequest(std::span<char*> request, PagedFile& file) {
    if (request.size() == 1 && std::string_view(request[0]) == "catalog") {
        return catalog(file);
    }
    if (request.size() < 4 || std::string_view(request[0]) != "table") {
        throw JetDecodeError("malformed request");
    }
    const std::vector<std::string_view> columns(request.begin() + 4, request.end());
    DecodedDatabase decoded;
    decoded.addTable({}) = decodeJetTable(
        &file, number(request[1]), PageShare{number(request[2]), number(request[3])}, columns);
    return decoded;
}

// Returns only when nothing was sent.
int decodeAndSend(std::span<char*> request) {
    struct stat status {};
    if (fstat(decoder::kFileDescriptor, &status) != 0) {
        return decoder::kReadFailed;
    }
    PagedFile file(decoder::kFileDescriptor, static_cast<std::uint64_t>(status.st_size));
    DecodedDatabase decoded;
    try {
        decoded = decodeRequest(request, file);
    } catch (const std::bad_alloc&) {
        return decoder::kOutOfMemory;
    } catch (...) {
        return file.readFailed() ? decoder::kReadFailed : decoder::kDecodeFailed;
    }
    // A short read may have left libmdb a table that merely looks complete.
    if (file.readFailed()) {
        return decoder::kReadFailed;
    }
    // Written where the program will read it, with no message built beforehand.
    const bool sealed = sealAnswer(decoder::kAnswerDescriptor, encodedSize(decoded),
                                   [&](const AnswerPieces& put) { encodeTables(decoded, put); });
    // The answer is whole and sealed, and the output streams lead nowhere: freeing the
    // tables and the file's pages would only cost the time they took to fill.
    _exit(sealed ? 0 : decoder::kSendFailed);
}

}  // namespace

int main(int argc, char** argv) {
    // Running out of memory says nothing about the file; the exit status tells the
    // program so, rather than a crash it would take for damage.
    std::set_new_handler(outOfMemory);
    if (!decoder::applyLimits(argc, argv)) {
        return decoder::kDecodeFailed;
    }
    return decodeAndSend(
        std::span(argv + decoder::kFirstRequestArgument,
                  static_cast<std::size_t>(argc - decoder::kFirstRequestArgument)));
}
