// A file cut short must not read as a shorter table. libmdb ends a scan in silence at a
// page it cannot read and skips a usage map page it cannot read, so the reader checks
// itself that every page a table's definition, usage map and memos name lies inside the
// file, and that a memo's pages are the ones it names.
#pragma once

#include "LibMdb.h"

namespace orvanta::jet {

// The whole pages of the file libmdb reads.
guint32 imagePageCount(MdbHandle* mdb);

// The length of a table's usage map, as libmdb's scan of it takes it: the map is read from
// one row of one page, so it always fits.
inline unsigned int usageMapBytes(const MdbTableDef& table) {
    return static_cast<unsigned int>(table.map_sz);
}

// Each throws JetDecodeError when a page it names lies at or past `pageCount`: the pages of
// the definition that starts at `firstPage` and the page of its usage map (checked before
// libmdb reads them: it takes a page it cannot read for the previous one, or for an empty
// map)...
void requireDefinitionPagesInImage(MdbHandle* mdb, unsigned long firstPage, guint32 pageCount);
// ...the pages that hold the usage map's bitmaps and the data pages it names...
void requireUsedPagesInImage(MdbHandle* mdb, const MdbTableDef& table, guint32 pageCount);
// ...and the pages a memo value continues on, given the value's `length` bytes in the row
// from `start` in the handle's page buffer (libmdb reads a memo whose page or row it cannot
// find as the empty text). Also throws when a piece lies on no long-value page or is not
// there, or when the pieces do not hold exactly the memo's length: a page zeroed or moved.
void requireMemoPagesInImage(MdbHandle* mdb, int start, int length, guint32 pageCount);

}  // namespace orvanta::jet
