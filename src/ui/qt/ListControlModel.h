// The items of a list or combo box control as a read-only Qt model that reads them from the
// control as a view asks for them. A search lists up to a hundred thousand rows: a view
// then costs what it shows, not a copy and a text layout of every row.
#pragma once

#include <QAbstractListModel>
#include <cstdint>

#include "ui/controls/ListControl.h"

namespace orvanta::gui {

class ListControlModel : public QAbstractListModel {
  public:
    explicit ListControlModel(const ui::ListControl& list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Resets the model when the control's items changed since it last showed them, and
    // says whether it did.
    bool showChangedItems();

  private:
    const ui::ListControl& list_;
    // The views know the rows as of the last reset; the control may be ahead of them.
    std::uint64_t shownRevision_;
    int shownRows_;
};

}  // namespace orvanta::gui
