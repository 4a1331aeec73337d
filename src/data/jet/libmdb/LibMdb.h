// The one way into libmdb. Debian's 1.0.0 header includes <glib.h> inside its own
// extern "C" block, which breaks under C++; including glib first lets its include guard
// skip the second inclusion. Only .cpp files of this directory include this header.
#pragma once

// clang-format off
#include <glib.h>
#include <mdbtools.h>
// clang-format on
