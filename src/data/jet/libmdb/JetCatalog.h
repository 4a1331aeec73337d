// The user tables a file lists in its catalog, MSysObjects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LibMdb.h"

namespace orvanta::jet {

struct UserTableEntry {
    std::string name;  // UTF-8, in full (libmdb's own copy in the entry is cut at 256 bytes)
    std::unique_ptr<MdbCatalogEntry> entry;
};

// Reads MSysObjects with the ordinary table reader instead of mdb_read_catalog, whose
// parser of the property blobs (LvProp) hangs or crashes on damaged ones. The entries
// point at `mdb`, which must outlive them; libmdb keeps pointers to them, so they live
// on the heap at fixed addresses.
std::vector<UserTableEntry> readUserTableEntries(MdbHandle* mdb);

}  // namespace orvanta::jet
