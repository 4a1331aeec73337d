#include "MdbHandles.h"

namespace orvanta::jet {

MdbDatabaseHandle::MdbDatabaseHandle(std::span<std::byte> image)
    : handle_(mdb_open_buffer(image.data(), image.size(), MDB_NOFLAGS)) {}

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
