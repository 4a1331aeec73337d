// A program that stands in for the decoding program (JetEngineOptions::decoderProgram)
// and fails as the machine makes a decoder fail: it ends the first few decoders asked
// one kind of request with a signal, as the kernel's out-of-memory killer (SIGKILL), a
// user or a session's end (SIGTERM, SIGHUP), a stop (SIGSTOP) or a crash (SIGSEGV) would,
// and hands every other to the real decoder.
#pragma once

#include <filesystem>
#include <string_view>

#include "TempDirectory.h"

namespace orvanta::testing {

// Writes the program into `directory` and returns its path. It ends the first `decoders`
// decoders asked `request` ("catalog" or "table") with `signalNumber`, one claim each in
// `directory` (mkdir is atomic, and several decoders start at once), and runs
// `realDecoder` for every other. The real one never waits after the catalog (its socket is
// closed), so that every table request starts a decoder of its own through here.
std::filesystem::path writeFaultyDecoder(const TempDirectory& directory, std::string_view request,
                                         int signalNumber, int decoders,
                                         const std::filesystem::path& realDecoder);

}  // namespace orvanta::testing
