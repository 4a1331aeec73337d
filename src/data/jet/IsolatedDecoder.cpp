#include "IsolatedDecoder.h"

#include <sched.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "ChildProcessRunner.h"
#include "DecodedWireFormat.h"
#include "DecoderProgram.h"
#include "DecoderProtocol.h"

namespace orvanta::jet {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

ChildBudget budgetFor(std::uint64_t fileSize, const DecoderLimits& limits) {
    return {limits.time, 64 * kMiB + 16 * fileSize, limits.stall, limits.longWait.get()};
}

const std::string& programOf(const DecoderLimits& limits) {
    return limits.program.empty() ? decoderProgram() : limits.program;
}

// Room for libmdb, the pages read, the decoded tables and their message, with a wide
// margin; the message of a sound file stays well below its cap, which the decoder is
// held to as it writes. The address sanitizer needs more address space than any cap
// allows: there the decoder runs without one.
std::vector<std::string> limitsFor(std::uint64_t fileSize, const DecoderLimits& limits) {
    const std::size_t bySize = 1024 * kMiB + 16 * fileSize;
    const std::size_t addressSpace =
        kUnderAddressSanitizer ? 0 : (limits.memory != 0 ? limits.memory : bySize);
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(limits.time).count();
    return decoder::limitArguments(addressSpace,
                                   seconds + decoder::kProcessorSecondsBeyondTimeLimit,
                                   budgetFor(fileSize, limits).largestAnswer);
}

struct CheckedAnswer {
    DecodeVerdict verdict;
    std::optional<DecodedDatabase> tables;
};

DecodeVerdict verdictOf(ChildOutcome::Kind kind) {
    switch (kind) {
        case ChildOutcome::Kind::Answered:
            return DecodeVerdict::Decoded;
        case ChildOutcome::Kind::TimedOut:
            return DecodeVerdict::TimedOut;
        case ChildOutcome::Kind::OutOfMemory:
            return DecodeVerdict::OutOfMemory;
        case ChildOutcome::Kind::ReadFailed:
            return DecodeVerdict::ReadFailed;
        case ChildOutcome::Kind::Refused:
            return DecodeVerdict::Refused;
        case ChildOutcome::Kind::Killed:
            return DecodeVerdict::Interrupted;
        case ChildOutcome::Kind::Unanswered:
        case ChildOutcome::Kind::OtherVersion:
            return DecodeVerdict::OtherDecoder;
        case ChildOutcome::Kind::Failed:
        case ChildOutcome::Kind::DamageFound:
            break;
    }
    return DecodeVerdict::Damaged;
}

// The tables of one decoder's answer, checked in place in its sealed mapping: damage
// for a malformed one, or a refusal with its note. Their columns read their rows from
// the mapping, which lasts as long as any of them. An answer or a refusal not of this
// version comes from a decoder of another installation.
CheckedAnswer checked(ChildOutcome outcome) {
    if (outcome.kind == ChildOutcome::Kind::DamageFound) {
        const bool noted = outcome.answer.bytes() == answerStamp();
        return {noted ? DecodeVerdict::Damaged : DecodeVerdict::OtherDecoder, std::nullopt};
    }
    const DecodeVerdict verdict = verdictOf(outcome.kind);
    if (verdict != DecodeVerdict::Decoded) {
        return {verdict, std::nullopt};
    }
    if (!stampedWithThisVersion(outcome.answer.bytes())) {
        return {DecodeVerdict::OtherDecoder, std::nullopt};
    }
    try {
        auto mapping = std::make_shared<const SealedAnswer>(std::move(outcome.answer));
        return {verdict, decodeTables(mapping->bytes(), mapping)};
    } catch (const WireFormatError&) {
        return {DecodeVerdict::Damaged, std::nullopt};
    }
}

std::vector<std::string> withLimits(std::vector<std::string> limits,
                                    const std::vector<std::string>& request) {
    limits.insert(limits.end(), request.begin(), request.end());
    return limits;
}

// A decoder killed by another hand, or crashed, says nothing sure of the file: a fresh
// one tries again.
bool worthAnotherTry(ChildOutcome::Kind kind) {
    return kind == ChildOutcome::Kind::Failed || kind == ChildOutcome::Kind::Killed;
}

// The outcome of a fresh decoder that tried again after one that ended as `first`: a
// crash is a fault of the file only when both crashed.
ChildOutcome secondTry(ChildOutcome::Kind first, ChildOutcome second) {
    if (second.kind == ChildOutcome::Kind::Failed && first == ChildOutcome::Kind::Killed) {
        second.kind = ChildOutcome::Kind::Killed;
    }
    return second;
}

// What each decoder started with `requests` sends back, all at once; the first request
// goes to `waiting` when given, alone: its limits are set.
std::vector<ChildOutcome> runDecoders(int fd, std::uint64_t fileSize,
                                      const std::vector<std::vector<std::string>>& requests,
                                      const DecoderLimits& decoderLimits,
                                      std::unique_ptr<WaitingChild> waiting) {
    const std::vector<std::string> limits = limitsFor(fileSize, decoderLimits);
    std::vector<std::vector<std::string>> arguments;
    arguments.reserve(requests.size());
    for (const std::vector<std::string>& request : requests) {
        arguments.push_back(withLimits(limits, request));
    }
    WaitingRequest first;
    if (waiting && !requests.empty()) {
        first = {std::move(waiting), requests.front()};
    }
    return runChildren(programOf(decoderLimits), arguments, decoderEnvironment(), fd,
                       budgetFor(fileSize, decoderLimits), std::move(first));
}

// `outcomes` of `requests`, each that is worth another try replaced by that of a fresh
// decoder, all of them at once.
void tryAgainWhereWorthIt(std::vector<ChildOutcome>& outcomes, int fd, std::uint64_t fileSize,
                          const std::vector<std::vector<std::string>>& requests,
                          const DecoderLimits& limits) {
    std::vector<std::size_t> again;
    std::vector<std::vector<std::string>> retried;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (worthAnotherTry(outcomes[i].kind)) {
            again.push_back(i);
            retried.push_back(requests[i]);
        }
    }
    if (again.empty()) {
        return;
    }
    std::vector<ChildOutcome> fresh = runDecoders(fd, fileSize, retried, limits, nullptr);
    for (std::size_t k = 0; k < again.size(); ++k) {
        outcomes[again[k]] = secondTry(outcomes[again[k]].kind, std::move(fresh[k]));
    }
}

// Below a few megabytes a table decodes in tens of milliseconds, and another process
// would cost more than it saves.
constexpr std::uint64_t kFileBytesPerShare = 4 * kMiB;

std::size_t usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
    }
    return std::max(std::thread::hardware_concurrency(), 1U);
}

// Appends the rows of `share` to `into`, which must have the same columns: each column
// gains the share's rows where they lie, in its answer's mapping.
bool appendShare(Table& into, const Table& share) {
    if (share.columnCount() != into.columnCount() || share.countedRows() != into.countedRows()) {
        return false;
    }
    Table joined(into.name());
    joined.setCountedRows(into.countedRows());
    for (std::size_t i = 0; i < into.columnCount(); ++i) {
        const ColumnData& part = share.column(i);
        const ColumnData& whole = into.column(i);
        if (part.name() != whole.name() || part.type() != whole.type()) {
            return false;
        }
        joined.addColumn(ColumnData::joined(whole, part));
    }
    into = std::move(joined);
    return true;
}

// Of the verdicts of a table's shares, the one that explains the others: a decoder of
// another installation first, then a failed read (the file changed) before damage,
// damage before a lack of resources, a refusal of the system, an interruption or a lack
// of time.
DecodeVerdict worse(DecodeVerdict a, DecodeVerdict b) {
    constexpr DecodeVerdict order[] = {DecodeVerdict::OtherDecoder, DecodeVerdict::ReadFailed,
                                       DecodeVerdict::Damaged,      DecodeVerdict::OutOfMemory,
                                       DecodeVerdict::Refused,      DecodeVerdict::Interrupted,
                                       DecodeVerdict::TimedOut};
    for (const DecodeVerdict verdict : order) {
        if (a == verdict || b == verdict) {
            return verdict;
        }
    }
    return DecodeVerdict::Decoded;
}

// The table whose shares the decoders sent, in order, as one; damaged if any share is
// malformed or not of that table, or if together they hold fewer rows than the table's
// definition counts: each decoder knows only the rows of its share.
TableDecoding joinedShares(std::span<ChildOutcome> outcomes, std::string_view name) {
    DecodeVerdict verdict = DecodeVerdict::Decoded;
    std::shared_ptr<DecodedDatabase> whole;
    for (ChildOutcome& outcome : outcomes) {
        CheckedAnswer share = checked(std::move(outcome));
        if (share.tables &&
            (share.tables->tables().size() != 1 || share.tables->tables().front().name() != name ||
             (whole && !appendShare(whole->tables().front(), share.tables->tables().front())))) {
            share.verdict = DecodeVerdict::Damaged;
        }
        verdict = worse(verdict, share.verdict);
        if (verdict == DecodeVerdict::Decoded && !whole) {
            whole = std::make_shared<DecodedDatabase>(std::move(*share.tables));
        }
    }
    if (verdict == DecodeVerdict::Decoded &&
        (!whole || whole->tables().front().rowCount() < whole->tables().front().countedRows())) {
        verdict = DecodeVerdict::Damaged;
    }
    if (verdict != DecodeVerdict::Decoded) {
        return {verdict, nullptr};
    }
    return {verdict, std::shared_ptr<const Table>(whole, &whole->tables().front())};
}

// Jet allows 255 columns of 64 characters each: a list beyond that names columns no
// table has, and it travels as arguments, whose room is bounded, each ended by a NUL, which
// no name of a column has. The whole table then answers it.
constexpr std::size_t kMostColumnsAsked = 255;
constexpr std::size_t kLongestColumnName = std::size_t{64} * 4;

std::vector<std::string> tableArguments(const TableRequest& table, std::size_t share,
                                        std::size_t shares) {
    std::vector<std::string> request = {std::string(decoder::kTableRequest),
                                        std::to_string(table.index), std::to_string(share),
                                        std::to_string(shares)};
    const bool fits =
        table.columns.size() <= kMostColumnsAsked &&
        std::all_of(table.columns.begin(), table.columns.end(), [](const std::string& name) {
            return name.size() <= kLongestColumnName && name.find('\0') == std::string::npos;
        });
    if (fits) {
        request.insert(request.end(), table.columns.begin(), table.columns.end());
    }
    return request;
}

}  // namespace

CatalogReading readTableNamesInChild(int fd, std::uint64_t fileSize, const DecoderLimits& limits) {
    const auto start = [&] {
        return runWaitingChild(
            programOf(limits),
            withLimits(limitsFor(fileSize, limits), {std::string(decoder::kCatalogRequest)}),
            decoderEnvironment(), fd, budgetFor(fileSize, limits));
    };
    FirstAnswer first = start();
    if (worthAnotherTry(first.outcome.kind)) {
        const ChildOutcome::Kind was = first.outcome.kind;
        first = start();
        first.outcome = secondTry(was, std::move(first.outcome));
    }
    CheckedAnswer catalog = checked(std::move(first.outcome));
    if (!catalog.tables) {
        return {catalog.verdict, {}, nullptr};
    }
    std::vector<std::string> names;
    for (const Table& table : catalog.tables->tables()) {
        if (table.columnCount() != 0) {
            return {DecodeVerdict::Damaged, {}, nullptr};
        }
        names.push_back(table.name());
    }
    return {DecodeVerdict::Decoded, std::move(names), std::move(first.waiting)};
}

std::size_t decodingShares(std::uint64_t fileSize) {
    // The table's own size is known only to libmdb, so the file's stands in for it.
    return static_cast<std::size_t>(
        std::clamp<std::uint64_t>(fileSize / kFileBytesPerShare, 1, usableProcessors()));
}

std::vector<TableDecoding> decodeTablesInChildren(int fd, std::uint64_t fileSize,
                                                  std::span<const TableRequest> tables,
                                                  const DecoderLimits& limits, std::size_t shares,
                                                  std::unique_ptr<WaitingChild> waiting) {
    const std::size_t count = std::max<std::size_t>(shares, 1);
    std::vector<std::vector<std::string>> requests;
    for (const TableRequest& table : tables) {
        for (std::size_t index = 0; index < count; ++index) {
            requests.push_back(tableArguments(table, index, count));
        }
    }
    // The answers stay mapped for as long as their tables live, and take no more memory
    // than the tables would.
    std::vector<ChildOutcome> outcomes =
        runDecoders(fd, fileSize, requests, limits, std::move(waiting));
    tryAgainWhereWorthIt(outcomes, fd, fileSize, requests, limits);
    std::vector<TableDecoding> decoded;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        decoded.push_back(
            joinedShares(std::span(outcomes).subspan(t * count, count), tables[t].name));
    }
    return decoded;
}

}  // namespace orvanta::jet
