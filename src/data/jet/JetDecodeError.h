// Raised inside the decoder when libmdb cannot make sense of the file. It never leaves
// the decoding child: the parent sees only that the child failed.
#pragma once

#include <stdexcept>

namespace orvanta::jet {

class JetDecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvanta::jet
