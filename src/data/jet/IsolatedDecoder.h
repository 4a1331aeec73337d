// Runs libmdb where its faults cannot reach the program: libmdb 1.0.0 crashes on many
// slightly damaged files and loops on others, so each decode happens in a short-lived
// child process with a time limit and a memory cap, and the parent checks every byte
// the child sends back. A file's catalog is read in one child and each table decoded
// apart, so that a query pays only for the tables it names; a large table is decoded
// by several children at once, each reading a share of its pages.
//
// Both answer nothing when a child crashed, ran past `timeLimit`, or sent back anything
// malformed, which is what a damaged file causes. Both throw std::system_error when no
// child can be started.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Table.h"

namespace orvanta::jet {

// The names of the user tables the catalog of the Jet file `image` lists, in its order.
std::optional<std::vector<std::string>> readTableNamesInChild(std::span<std::byte> image,
                                                              std::chrono::milliseconds timeLimit);

// How many children share the decoding of one table of a file of `imageSize` bytes: one
// for a small file, up to one for each processor the program may use for a large one.
std::size_t decodingShares(std::size_t imageSize);

struct TableRequest {
    std::size_t index;  // in the list of table names
    std::string_view name;
};

// Each of `tables`, which must be called by their names in that list, decoded by
// `shares` children each, all at once: null for a table that could not be decoded. `started` runs
// once they all run (see runInChildren); from then on nothing here reads `image`.
std::vector<std::shared_ptr<const Table>> decodeTablesInChildren(
    std::span<std::byte> image, std::span<const TableRequest> tables,
    std::chrono::milliseconds timeLimit, std::size_t shares,
    const std::function<void()>& started = {});

}  // namespace orvanta::jet
