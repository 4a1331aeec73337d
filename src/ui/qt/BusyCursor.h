// The busy cursor over the program's windows while a read of the database keeps the
// window waiting for more than a moment. The read blocks the window's thread, as every
// handler does, so the cursor is set from within it, where the engine says the wait has
// grown long, and taken back where the read ends.
#pragma once

#include "data/ReadWaitListener.h"

namespace orvanta::gui {

class BusyCursorWhileReading : public ReadWaitListener {
  public:
    void longReadBegan() override;
    void longReadEnded() override;
};

}  // namespace orvanta::gui
