// What the program keeps between a file on disk and the window's lists, how much of it, and
// why a kept thing may stand in for a fresh one.
//
// The chain, from the file to the screen:
//  1. Decoded files (jet/DecodedFileCache): the last decodedFilesKept file versions (device,
//     inode, size, modification and change times) opened. An open of a version kept gets
//     the tables read then. A version counts only when it is seen again after the
//     decoding: every decode (jet/FileSnapshot, the catalog and each table) re-checks it,
//     and a file changed meanwhile is read afresh.
//  2. Tables (query/QueryableDatabase over jet/FileSnapshot): every table of a kept
//     version (no cap of their own: they go with it), decoded when a query first names it, with the
//     indexes queries build over its columns (query/IndexedColumn), each part made when a query
//     first needs it. A tool's engine decodes only the columns its queries name; the window's
//     decodes, at its first query, every table with the columns all the window's queries name. A
//     query naming a column the kept table lacks decodes the table again with the old and
//     the new columns; the table it replaces stays alive for the results made of it. Each
//     decoder hands its answer over in a sealed memory file; the table's columns read
//     their rows from that mapping and keep it alive, so it is unmapped only when the
//     table itself goes. The decoder that read the catalog at the open waits, kept by the
//     snapshot, and decodes the first table asked with the catalog it read, through the
//     snapshot's descriptor like any later decoder, so its answer too counts only when the
//     version is seen again after it.
//  3. Statements (query/StatementCache): up to statementsKept parsed query texts per
//     database; a text past them starts the cache afresh.
//  4. Results (query/ResultCache): the rows of the last resultsKept queries of a database,
//     found by query text and parameters. Their identity (RowsIdentity below, from
//     Recordset::rowsIdentity()) is one token per kept list of rows, shared by every
//     recordset over it.
//  5. The window's last searches (search/ResultTable's ResultReader): the columns read of
//     the last windowSearchesKept rows it read, found by that identity. The window runs the
//     same search again whenever a filter is set to what the search already implies (five
//     times as it loads); without the reader it reads the rows' columns every time, and the
//     load of 100,000 agencies takes about 1.2 times the processor time and 1.1 times the
//     memory.
//  6. Views (Recordset::FieldTexts, a TextsView per column): a result's text column is
//     handed out as a view of the decoded column at the result's rows (their numbers
//     shared by the columns of that table), not a copy. The view keeps its table (and the
//     mapping its rows lie in) alive after the recordset, its connection and the caches
//     above have let go of it, but holds no lease on the file: the file's lock lasts as
//     long as the connections and recordsets. Numbers and joined entries are TextLists of
//     their own, handed to a view whole.
//  7. The lists (ui's result columns, ListControl::setItems): List1 to List10 share those
//     views. A view cannot change what it shows, so a list that changes (addItem,
//     addItems) makes a TextList of its own from a copy of its items and the change, and
//     shares that.
//
// The invariant: the same file version, the same query text and the same parameters give
// the same rows, in the same order. Every step above relies on it and on nothing more; a
// kept thing is only ever found by all of what made it. So two recordsets with equal known
// identities hold equal rows, and what was made of the rows of one (the window's columns)
// stands for the other. An unknown identity (a recordset of another engine) promises
// nothing, and equal rows may come with different identities (an old query run afresh).
//
// Threads. One file version's tables, statements and results (steps 2 to 4) and the
// window's reader (step 5) have no lock: a connection, its recordsets, and the connections
// to the same file through one engine, are used from one thread at a time. Shared across
// threads, each with its own mutex held only while its map is searched or changed, never
// during a decode:
//  - jet/DecodedFileCache, the decoded files of one engine;
//  - jet/FileLockRegistry, the process's locks on its open files.
// jet/ChildProcessRunner keeps no state and takes no lock: each call owns its children and
// their answer files, so calls from several threads run side by side. A waiting decoder
// belongs to its snapshot (step 2), used by one thread at a time like the rest of it; one
// lost with the thread that started it is replaced by a new decoder.
//
// Caching::Off turns the caches off, the engine's through JetEngineOptions and the window's
// through its reader, so that a run with and without them can be compared: all that may
// differ is the time taken. Every open then reads its file afresh (step 1), its tables last
// as long as that open's connection and recordsets and the views of their columns (step
// 2), every query is parsed and selects its rows again (steps 3 and 4), and the window
// reads every search's rows (step 5), whose lists still share the columns just read
// (steps 6 and 7).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace orvanta {

// Whether the steps above keep what they made for the next open, query or search.
enum class Caching { On, Off };

// A few files at most: the program reads one, tests several.
inline constexpr std::size_t decodedFilesKept = 4;
// Texts built with values inside them would otherwise fill the memory.
inline constexpr std::size_t statementsKept = 64;
// A list print runs a brand lookup per agency, each with other parameters; a few entries
// keep the searches without holding every lookup.
inline constexpr std::size_t resultsKept = 8;
// The search before the last one: the load goes back to its first search.
inline constexpr std::size_t windowSearchesKept = 2;

// The identity of a list of rows the engine keeps: equal for every recordset over the very
// same rows. A holder keeps the rows' bookkeeping alive, so no later rows can take it.
class RowsIdentity {
  public:
    // An unknown identity: the engine cannot tell which rows these are.
    RowsIdentity() = default;
    explicit RowsIdentity(std::shared_ptr<const void> rows) : rows_(std::move(rows)) {}

    bool known() const { return rows_ != nullptr; }
    // Both of the same rows, or both unknown.
    friend bool operator==(const RowsIdentity& a, const RowsIdentity& b) {
        return a.rows_ == b.rows_;
    }

  private:
    std::shared_ptr<const void> rows_;
};

}  // namespace orvanta
