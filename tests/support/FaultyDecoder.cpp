/*
 * Writes a shell script that claims numbered directories to count its runs for one request. While
 * a number is free it signals itself; otherwise it turns into the real decoder through exec.
 */
#include "FaultyDecoder.h"

#include <fstream>
#include <string>

#include "data/jet/DecoderProtocol.h"

namespace orvanta::testing {

std::filesystem::path writeFaultyDecoder(const TempDirectory& directory, std::string_view request,
                                         int signalNumber, int decoders,
                                         const std::filesystem::path& realDecoder) {
    using namespace orvanta::jet::decoder;
    const std::string requestWord = "$" + std::to_string(kFirstRequestArgument);
    std::filesystem::path program = directory.file("faulty-decoder");
    std::ofstream out(program);
    // With two decoders, the first two matching runs claim numbers 1 and 2; the third finds both
    // taken and falls through to the real decoder.
    out << "#!/bin/sh\n"
        << "if [ \"" << requestWord << "\" = " << request << " ]; then\n"
        << "  for i in $(seq 1 " << decoders << "); do\n"
        << "    if mkdir '" << directory.file("claim").string() << "'$i 2>/dev/null; then\n"
        << "      kill -" << signalNumber << " $$\n"
        << "      exit 99\n"
        << "    fi\n"
        << "  done\n"
        << "fi\n"
        << "exec " << kRequestDescriptor << "<&-\n"
        << "exec '" << realDecoder.string() << "' \"$@\"\n";
    // Closed before anyone runs it, so that the whole script is on file.
    out.close();
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

}  // namespace orvanta::testing
