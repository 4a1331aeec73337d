// Where the decoding program is, and the environment it runs in.
#pragma once

#include <string>
#include <vector>

namespace orvanta::jet {

// orvanta-decoder beside this program (the build tree, where every program is built into
// one folder), else in ../libexec/orvanta/ from this program's folder (the installed
// layout). Found from /proc/self/exe, never from the working directory, which the
// program may change. Throws std::system_error when neither holds it.
const std::string& decoderProgram();

// This process's environment without the variables libmdb reads at open: a charset other
// than UTF-8, another Jet 3 code page, debug output, or a search path for file names.
// None may change what the program reads.
std::vector<std::string> decoderEnvironment();

}  // namespace orvanta::jet
