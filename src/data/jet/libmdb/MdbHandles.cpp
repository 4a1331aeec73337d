#include "MdbHandles.h"

namespace orvanta::jet {

MdbDatabaseHandle::MdbDatabaseHandle(std::span<std::byte> image)
    : handle_(mdb_open_buffer(image.data(), image.size(), MDB_NOFLAGS)) {}

// libmdb 1.0.0 opens a handle over a path or a buffer only. The handle reads its header
// page from a buffer that holds just that page, and then every page through `stream`
// instead, which is the public field every read goes through.
MdbDatabaseHandle::MdbDatabaseHandle(std::FILE* stream, std::span<std::byte> firstBytes)
    : handle_(firstBytes.empty()
                  ? nullptr
                  : mdb_open_buffer(firstBytes.data(), firstBytes.size(), MDB_NOFLAGS)) {
    if (handle_ == nullptr) {
        std::fclose(stream);
        return;
    }
    std::fclose(handle_->f->stream);
    handle_->f->stream = stream;
}

MdbDatabaseHandle::~MdbDatabaseHandle() {
    if (handle_ != nullptr) {
        mdb_close(handle_);
    }
}

MdbTableHandle::~MdbTableHandle() {
    reset(nullptr);
}

void MdbTableHandle::reset(MdbTableDef* table) {
    if (table_ != nullptr) {
        mdb_free_tabledef(table_);
    }
    table_ = table;
}

}  // namespace orvanta::jet
