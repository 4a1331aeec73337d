// The printer of a scenario: it keeps what is printed, and reports as many installed
// printers as the scenario says (one unless told otherwise).
#pragma once

#include "RecordingSurface.h"

namespace orvanta::testing {

class ScenarioSurface : public RecordingSurface {
  public:
    void setPrinterCount(int printers) { printers_ = printers; }
    int printerCount() const override { return printers_; }

  private:
    int printers_ = 1;
};

}  // namespace orvanta::testing
