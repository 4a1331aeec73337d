// libmdb skips in silence what it cannot read while it scans a table: a page its usage map
// names that is no data page of the table, and a row it cannot find on its page or crack.
// Each costs rows that the program would never know of, so the reader follows the scan
// and accounts for every page of the map and every row of each page.
#pragma once

#include <cstddef>
#include <vector>

#include "LibMdb.h"

namespace orvanta::jet {

class SkipCheck {
  public:
    // `pages` are the usage map's pages that the scan of `table` reads, in order.
    SkipCheck(MdbHandle* mdb, const MdbTableDef& table, std::vector<guint32> pages);

    // After each row the scan fetched: the page it lies on is the table's current page.
    void rowFetched(const MdbTableDef& table) {
        if (table.cur_phys_pg != page_) {
            enterPage(table.cur_phys_pg);
        }
        ++fetched_;
    }

    // Once the scan has ended: throws JetDecodeError unless it read every row of every
    // page, bar those the page itself marks as skipped.
    void scanEnded();

  private:
    void enterPage(guint32 page);
    void leavePage() const;
    void requireNoRowsOn(guint32 page);

    MdbHandle* mdb_;
    guint32 owner_;
    std::vector<guint32> pages_;
    std::size_t next_ = 0;
    guint32 page_ = 0;
    std::size_t rows_ = 0;
    std::size_t fetched_ = 0;
};

}  // namespace orvanta::jet
