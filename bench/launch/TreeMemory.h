// The memory a process and all its descendants hold together, as their proportional set
// sizes add up: a page shared by several of them (a library, a decoder's answer mapped by
// the program) counts once in all, split between them.
#pragma once

#include <sys/types.h>

namespace orvanta::bench {

// The sum of Pss over `root` and every process descended from it, in KiB; a process that
// ends while it is read counts what was read of it.
long treePssKiB(pid_t root);

}  // namespace orvanta::bench
