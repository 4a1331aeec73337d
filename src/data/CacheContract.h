// What the program keeps between a file on disk and the window's lists, why a kept thing
// may stand in for a fresh one, and the token that carries that promise across layers.
//
// The chain, from the file to the screen:
//  1. Decoded files (jet/DecodedFileCache): an open of a file whose version (device,
//     inode, size, modification and change times) is one already read gets the tables
//     read then. A version counts only when it is seen again after the decoding: every
//     decode (jet/FileSnapshot, the catalog and each table) re-checks it, and a file
//     changed meanwhile is read afresh.
//  2. Lazily decoded tables (query/QueryableDatabase over jet/FileSnapshot): each table
//     of one version is decoded when a query first names it and kept with that version,
//     with the indexes queries build over its columns (query/IndexedColumn), each part of
//     an index made when a query first needs it and made of that column alone. A tool's
//     engine decodes only the columns its queries name; the window's decodes, at its first
//     query, every table with the columns all the window's queries name. Either way a
//     query naming a column the kept table lacks decodes the table again with the old and
//     the new columns, and the table it replaces stays alive for the results made of it.
//     Each decoder hands its answer over in a sealed memory file, checked once where it
//     lies; the table's columns then read their rows from that mapping (one per share of
//     the table) and keep it alive, so it is unmapped only when the table itself goes. The
//     decoder that read the catalog at the open waits, kept by the snapshot, and decodes
//     the first table asked with the catalog it read: it reads the file through the
//     snapshot's descriptor like any later decoder, so its answer too counts only when the
//     version is seen again after it.
//  3. Statements (query/StatementCache): a query text is parsed once per database.
//  4. Results (query/ResultCache): the rows of the last eight queries of a database,
//     found by query text and parameters.
//  5. The rows' identity (RowsIdentity below, from Recordset::rowsIdentity()): one token
//     per kept list of rows, shared by every recordset over it.
//  6. The window's last two searches (search/ResultTable's ResultReader): the columns
//     read from rows it has seen, found by that token, each a TextsView. A column that is
//     one text column of a table (Recordset::FieldTextsView) views it, not a copy: the
//     selected rows' numbers, shared by the columns of that table, and the decoded column,
//     which keeps its table (and the mapping its rows lie in) alive as long as the view
//     lives, after the recordset, its connection and the caches above have let go of it.
//     It holds no lease on the file: the file's lock lasts as long as the connections and
//     recordsets, as before. Joined entries and numbers are TextLists of their own, which
//     a view then keeps as they are.
//  7. The lists (ui's result columns, ListControl::setItems): List1 to List10 share those
//     views. A view has no way to change what it shows, so a list that changes
//     (ListControl::addItem, addItems) makes a TextList of its own from a copy of its
//     items and the change, and shares that instead.
//
// The invariant: the same file version, the same query text and the same parameters give
// the same rows, in the same order. Every step above relies on it and on nothing more; a
// kept thing is only ever found by all of what made it. So two recordsets with equal
// known identities hold equal rows, and anything made of the rows of one (the window's
// columns) stands for the other. Only that reading may rely on the token: an unknown
// identity (a recordset of another engine) promises nothing, and equal rows may well come
// with different identities (an old query run afresh).
//
// Threads. One file version's tables, statements and results (steps 2 to 4) and the
// window's reader (steps 6 and 7) have no lock: a connection, its recordsets, and the
// connections to the same file through one engine, are used from one thread at a time.
// Shared across threads, each with its own mutex held only while its map is searched or
// changed, never during a decode:
//  - jet/DecodedFileCache, the decoded files of one engine;
//  - jet/FileLockRegistry, the process's locks on its open files.
// jet/ChildProcessRunner keeps no state and takes no lock: each call owns its children and
// their answer files, so calls from several threads run side by side. A waiting decoder
// belongs to its snapshot (step 2), used by one thread at a time like the rest of it; one
// lost with the thread that started it is replaced by a new decoder.
//
// Caching::Off turns the caches off, the engine's through JetEngineOptions and the window's
// through its reader, so that a run with and without them can be compared: all that may
// differ is the time taken. Every open then reads its file afresh (step 1), its tables
// last as long as that open's connection and recordsets and the views of their columns
// (step 2), every query is parsed and selects its rows again (steps 3 and 4), and the
// window reads every search's rows (step 6), whose lists still share the columns just
// read (step 7).
#pragma once

#include <memory>
#include <utility>

namespace orvanta {

// Whether the steps above keep what they made for the next open, query or search.
enum class Caching { On, Off };

// The identity of a list of rows the engine keeps: equal for every recordset over the very
// same rows, alive as long as any holder of it is.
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
    friend class RememberedRows;
    std::shared_ptr<const void> rows_;
};

// A RowsIdentity remembered without keeping its rows alive. Its rows' bookkeeping outlives
// them as long as it is remembered, so no later rows can take their identity.
class RememberedRows {
  public:
    RememberedRows() = default;
    explicit RememberedRows(const RowsIdentity& rows) : rows_(rows.rows_) {}

    // Whether `rows` is known and the one remembered.
    bool isOf(const RowsIdentity& rows) const {
        return rows.known() && !rows_.owner_before(rows.rows_) && !rows.rows_.owner_before(rows_);
    }

  private:
    std::weak_ptr<const void> rows_;
};

}  // namespace orvanta
