// The database engine over Jet (Access) files: libmdb decodes a file's tables, in a
// child process so that a damaged file cannot take the program down, and the query
// engine runs the program's queries over them. Files are only ever read.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CacheContract.h"
#include "data/DatabaseEngine.h"
#include "data/FieldValue.h"
#include "data/ReadWaitListener.h"

namespace orvanta {

struct JetEngineOptions {
    // How long the decoding of a file may take in all, however steadily its decoders read;
    // zero gives a limit that grows with the file's size, fifty seconds at least.
    std::chrono::milliseconds decodeTimeLimit{0};
    // How long a decoder may go without reading a page of the file before it counts as
    // stopped; zero: ten seconds. A decoder past either limit makes the reading take too
    // long, never the file damaged.
    std::chrono::milliseconds decodeStallLimit{0};
    // The decoding program; empty: the installation's. A program of one's own stands in
    // for it to try the engine on decoders that are killed or stopped.
    std::string decoderProgram{};
    // Told when a read of a file keeps the caller waiting for more than a moment, as a
    // window that shows a busy cursor meanwhile; none: no one.
    std::shared_ptr<ReadWaitListener> longReadListener{};
    // The address space each decoding process may use, in bytes; zero gives a cap that
    // grows with the file's size, a gigabyte at least. A decoder that runs out of it makes
    // the file lack resources, not damaged.
    std::size_t decoderMemoryLimit = 0;
    // Whether the first query that needs a table of a file decodes every table of it, all
    // at once in their own children: for a program that soon reads them all (the window's
    // load searches the agencies, then lists the brands) one wait instead of one per
    // table. A tool that runs one query leaves it off and decodes only the tables and
    // columns it names; a later query naming another column decodes its table again.
    bool decodeEveryTableTogether = false;
    // With decodeEveryTableTogether, the columns that decoding reads of every table (those
    // of them each has), besides the ones the first query names: the columns the program's
    // queries name, so that a column none of them names, damaged or not, costs nothing. A
    // later query naming another column decodes its table again. Empty: every column.
    std::vector<std::string> columnsDecodedTogether{};
    // The folders the program looked in for its file before it stayed in the working
    // directory: a missing file's description names them, so the user learns where to put
    // it. Empty: the description names the file only.
    std::vector<std::string> missingFileFolders{};
    // Caching::Off keeps nothing from one open or query to the next: every open reads its
    // file afresh, every query is parsed and selects its rows again (see CacheContract.h).
    Caching caching = Caching::On;
};

// The options of an engine that serves the main window, whose load reads every table, by
// the columns its queries name (see columnsDecodedTogether).
inline JetEngineOptions windowEngineOptions(std::vector<std::string> queriedColumns) {
    JetEngineOptions options;
    options.decodeEveryTableTogether = true;
    options.columnsDecodedTogether = std::move(queriedColumns);
    return options;
}

// What the engine has decoded, in children, since it was made.
struct JetEngineStatistics {
    std::size_t catalogReads = 0;  // one per version of a file, at its first open
    // One per table of a version, when first needed, and again when a query names
    // columns that a table decoded for fewer columns lacks.
    std::size_t tableDecodes = 0;
    // The columns of the tables those decodes gave: a tool that runs one query decodes
    // only the columns it names.
    std::size_t decodedColumns = 0;
};

// A recordset that also answers by column position, for tools that print whole rows.
class JetRecordset : public Recordset {
  public:
    virtual std::size_t FieldCount() const = 0;
    virtual const std::string& FieldName(std::size_t column) const = 0;
    virtual FieldValue FieldValueAt(std::size_t column) const = 0;
};

class JetDatabase : public Database {
  public:
    virtual std::unique_ptr<JetRecordset> OpenJetRecordset(
        std::string_view queryText, const std::vector<FieldValue>& parameters) = 0;
};

// Opening a file locks it against other processes, exclusively or shared, for as long
// as any connection or recordset of this process uses it; the process's own opens
// always succeed. A file's catalog is read at its open and each of its tables decoded when
// a query first names it, once, and kept while the file is unchanged (with Caching::On); a table
// first named after another program changed the file gives the changed-file error until a new open.
// Every failure is an EngineError with a short Spanish description.
class JetEngine : public DatabaseEngine {
  public:
    explicit JetEngine(JetEngineOptions options = {});
    ~JetEngine() override;
    JetEngine(const JetEngine&) = delete;
    JetEngine& operator=(const JetEngine&) = delete;

    // `readOnly` is accepted either way: this engine never writes.
    std::shared_ptr<Database> OpenDatabase(const std::string& fileName, bool exclusive,
                                           bool readOnly) override;
    std::shared_ptr<JetDatabase> OpenJetDatabase(const std::string& fileName, bool exclusive);

    JetEngineStatistics statistics() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvanta
