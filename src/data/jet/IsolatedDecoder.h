// Runs libmdb where its faults cannot reach the program: libmdb 1.0.0 crashes on many
// slightly damaged files and loops on others, so each decode happens in a short-lived
// decoding process (orvanta-decoder) with a memory cap and a limit on its time without
// progress, beside a far longer one on its time in all, and the program checks every
// byte it sends back, in the sealed memory file it leaves them in. A decoder killed by
// another hand, or crashed, is tried again once in a fresh one: a crash is the file's
// damage only when the fresh decoder crashes too (DecoderProtocol.h, step 7). A file's
// catalog is read by one decoder and each table decoded apart, so that a query pays only
// for the tables (and, asked so, the columns) it names; a large table is decoded by
// several decoders at once, each reading a share of its pages. Each decoder reads the
// open file `fd` itself, only the pages it needs.
//
// Both throw std::system_error when no decoder can be started.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcessRunner.h"
#include "data/Table.h"

namespace orvanta::jet {

enum class DecodeVerdict {
    Decoded,
    Damaged,       // a crash a fresh decoder repeated, a refusal, or a malformed answer
    TimedOut,      // still running at the time limit, or its progress stood still
    OutOfMemory,   // the decoder said it ran out of memory
    ReadFailed,    // a read of the file failed or came back short
    Refused,       // the system refused a decoder a limit or a call on its answer
    Interrupted,   // killed by another hand (as the out-of-memory killer), and again
    OtherDecoder,  // the decoder speaks another version, or ended without its answer
};

struct DecoderLimits {
    std::chrono::milliseconds time;  // in all, however steadily the decoder reads
    std::size_t memory = 0;          // address space; zero: one that grows with the file's size
    // Without a page read; zero: as long as `time`.
    std::chrono::milliseconds stall{0};
    // The decoding program; empty: the installation's (DecoderProgram.h).
    std::string program{};
    // Told of a decoding that keeps the caller waiting; none: no one.
    std::shared_ptr<ReadWaitListener> longWait{};
};

struct CatalogReading {
    DecodeVerdict verdict;
    std::vector<std::string> tableNames;  // user tables, in the catalog's order
    // The decoder that read them, when decoded, waiting to decode the first table asked of
    // the file (see decodeTablesInChildren()), with the catalog it has read.
    std::unique_ptr<WaitingChild> decoder;
};

CatalogReading readTableNamesInChild(int fd, std::uint64_t fileSize, const DecoderLimits& limits);

// How many decoders share the decoding of one table of a file of `fileSize` bytes: one
// for a small file, up to one for each processor the program may use for a large one.
std::size_t decodingShares(std::uint64_t fileSize);

struct TableRequest {
    std::size_t index;  // in the list of table names
    std::string_view name;
    // The columns to decode, of which the table may lack some; empty: all of them.
    std::span<const std::string> columns = {};
};

struct TableDecoding {
    DecodeVerdict verdict;
    std::shared_ptr<const Table> table;  // when decoded
};

// Each of `tables`, which must be called by their names in that list, decoded by
// `shares` decoders each, all at once; in the order of `tables`. The first share of the
// first table goes to `waiting`, the decoder that read the catalog of the same file
// through `fd`, when given and still there; it is used up either way.
std::vector<TableDecoding> decodeTablesInChildren(int fd, std::uint64_t fileSize,
                                                  std::span<const TableRequest> tables,
                                                  const DecoderLimits& limits, std::size_t shares,
                                                  std::unique_ptr<WaitingChild> waiting = nullptr);

}  // namespace orvanta::jet
