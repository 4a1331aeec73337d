// The result columns as the window keeps them: List1 to List10, row for row.
#pragma once

#include "PrincipalControls.h"
#include "search/ResultColumns.h"

namespace orvanta::ui {

class ListResultColumns : public ResultColumns {
  public:
    explicit ListResultColumns(PrincipalControls& controls) : controls_(controls) {}
    std::size_t rowCount() const override;
    std::string entry(int column, std::size_t row) const override;

  private:
    PrincipalControls& controls_;
};

}  // namespace orvanta::ui
