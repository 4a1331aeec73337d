/*
 * Reads the result lists by column and row, with List1 alone setting the row count; an unknown
 * column or row gives an empty string.
 */
#include "ListResultColumns.h"

namespace orvanta::ui {

std::size_t ListResultColumns::rowCount() const {
    return controls_.List1.items().size();
}

std::string ListResultColumns::entry(int column, std::size_t row) const {
    const ListBox* list = controls_.resultColumn(column);
    if (list == nullptr || row >= list->items().size()) {
        return {};
    }
    return std::string(list->items()[row]);
}

}  // namespace orvanta::ui
