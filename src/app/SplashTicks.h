// What each tick of the splash window's timer does: the progress bar grows 7.2 pixels a
// tick, and the 50th tick hands over to the main window. Plain state, so that the
// hand-over can be driven tick by tick without a timer.
#pragma once

#include <cstdint>

namespace orvanta::app {

class SplashTicks {
  public:
    static constexpr std::int16_t handOverTick = 50;

    struct Tick {
        int barWidth;   // pixels
        bool handOver;  // true on the 50th tick only
    };

    // One tick. Ticks that arrive while the hand-over is still running (its loading may wait
    // on a message box) only widen the bar: the count has moved past 50 and never returns
    // to it, as it stops at the end of its 16-bit range.
    Tick tick();
    std::int16_t tickCount() const { return tickCount_; }

    // 360 / 50 pixels a tick, in single precision, rounded to the whole pixels drawn.
    static int barWidthAt(std::int16_t tickCount);

  private:
    std::int16_t tickCount_ = 0;
};

}  // namespace orvanta::app
