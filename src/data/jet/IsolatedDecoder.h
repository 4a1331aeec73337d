// Runs libmdb where its faults cannot reach the program: libmdb 1.0.0 crashes on many
// slightly damaged files and loops on others, so each decode happens in a short-lived
// child process with a time limit and a memory cap, and the parent checks every byte
// the child sends back.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

#include "Table.h"

namespace orvanta::jet {

// The tables of the Jet file `image`; nothing when the child crashed, ran past
// `timeLimit`, or sent back anything malformed, which is what a damaged file causes.
// Throws std::system_error when no child can be started. One child runs at a time.
std::optional<DecodedDatabase> decodeInChild(std::span<std::byte> image,
                                             std::chrono::milliseconds timeLimit);

}  // namespace orvanta::jet
