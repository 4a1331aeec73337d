// Where the decoding program is, and the environment it runs in.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta::jet {

// The decoding program is not where this program's installation puts it: a broken
// installation, not a lack of resources nor a fault of the file.
class DecoderMissing : public std::runtime_error {
  public:
    DecoderMissing() : std::runtime_error("orvanta-decoder not found") {}
};

// orvanta-decoder beside this program (the build tree, where every program is built into
// one folder), else in ../libexec/orvanta/ from this program's folder (the installed
// layout). Found from /proc/self/exe, or where /proc is missing (a container or chroot
// without it) from the program's name as exec gave it, taken before the program could
// change its working directory; never from the working directory as it is now. Throws
// DecoderMissing when neither folder holds it, std::system_error when this program cannot
// tell where it is.
const std::string& decoderProgram();

// This process's environment without the variables libmdb reads at open: a charset other
// than UTF-8, another Jet 3 code page, debug output, or a search path for file names.
// None may change what the program reads.
std::vector<std::string> decoderEnvironment();

}  // namespace orvanta::jet
