// Owners of libmdb's handles, so that every way out of a decode, an exception
// included, closes what libmdb opened.
#pragma once

#include <cstdio>
#include <span>

#include "LibMdb.h"

namespace orvanta::jet {

// An open database over a file image in memory. libmdb never sees a path, so it can
// neither search $MDBPATH nor touch the real file.
class MdbDatabaseHandle {
  public:
    // Null handle when libmdb rejects the image; the image must outlive the handle.
    explicit MdbDatabaseHandle(std::span<std::byte> image);
    // The same over `stream`, which the handle owns from here on, whatever happens;
    // `firstBytes` are the stream's first bytes, at least its first page where the file has
    // one.
    MdbDatabaseHandle(std::FILE* stream, std::span<std::byte> firstBytes);
    ~MdbDatabaseHandle();
    MdbDatabaseHandle(const MdbDatabaseHandle&) = delete;
    MdbDatabaseHandle& operator=(const MdbDatabaseHandle&) = delete;

    MdbHandle* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    MdbHandle* handle_;
};

// A table definition read from its TDEF page, with its columns, once `reset` hands it over.
class MdbTableHandle {
  public:
    MdbTableHandle() = default;
    ~MdbTableHandle();
    MdbTableHandle(const MdbTableHandle&) = delete;
    MdbTableHandle& operator=(const MdbTableHandle&) = delete;

    MdbTableDef* get() const { return table_; }
    void reset(MdbTableDef* table);

  private:
    MdbTableDef* table_ = nullptr;
};

}  // namespace orvanta::jet
