// Decodes a Jet file into tables, through libmdb, in the calling process: a file held in
// memory, or an open file read page by page as libmdb asks. libmdb can crash or loop on a
// damaged file, so only the decoding program and the in-process fuzz target call this.
//
// Every function throws JetDecodeError when the file cannot be read. libmdb reads
// an image through a memory stream; its API takes the bytes as writable.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "PageShare.h"
#include "PagedFile.h"
#include "data/Table.h"

namespace orvanta::jet {

using JetSource = std::variant<std::span<std::byte>, PagedFile*>;

// A file open in libmdb with its catalog read: its table names, and then any of its
// tables, through the one handle. A decoder that answers both reads the catalog once.
class JetFileReader {
  public:
    // `source` must outlive the reader.
    explicit JetFileReader(JetSource source);
    ~JetFileReader();
    JetFileReader(const JetFileReader&) = delete;
    JetFileReader& operator=(const JetFileReader&) = delete;

    // The names of the user tables the catalog lists, in its order.
    const std::vector<std::string>& tableNames() const;
    // As decodeJetTable() below.
    Table decodeTable(std::size_t tableIndex, PageShare share = {},
                      std::span<const std::string_view> columns = {}) const;

  private:
    struct Open;
    std::unique_ptr<Open> open_;
};

// The names of the user tables the catalog lists, in its order.
std::vector<std::string> readJetTableNames(JetSource source);

// The rows of `share` of the user table at `tableIndex` in the catalog's list, with the
// columns of `columns` it has (its first when it has none of them), or with all of them
// when `columns` is empty.
Table decodeJetTable(JetSource source, std::size_t tableIndex, PageShare share = {},
                     std::span<const std::string_view> columns = {});

// Every user table with every row, or with the rows of `share` of each.
DecodedDatabase decodeJetImage(JetSource source, PageShare share = {});

}  // namespace orvanta::jet
