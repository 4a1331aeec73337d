#include "ListControlModel.h"

#include <string_view>

namespace orvanta::gui {

ListControlModel::ListControlModel(const ui::ListControl& list)
    : list_(list), shownRevision_(list.revision()), shownRows_(list.listCount()) {}

int ListControlModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

QVariant ListControlModel::data(const QModelIndex& index, int role) const {
    // An editable combo box reads the text for its field in the edit role; a row too long
    // for its view shows its whole text as its tooltip.
    const bool asksText =
        role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole;
    // A view may ask for a row it still knows while the model is being reset.
    if (!asksText || !index.isValid() || index.row() >= list_.listCount()) {
        return {};
    }
    const std::string_view item = list_.item(index.row());
    return QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
}

bool ListControlModel::showChangedItems() {
    if (list_.revision() == shownRevision_) {
        return false;
    }
    beginResetModel();
    shownRevision_ = list_.revision();
    shownRows_ = list_.listCount();
    endResetModel();
    return true;
}

}  // namespace orvanta::gui
