/*
 * Counts timer ticks, stopping at 32767, and turns the count into a bar width: tick 1 gives 7
 * pixels, tick 50 gives 360.
 */
#include "SplashTicks.h"

#include <cmath>
#include <limits>

namespace orvanta::app {

SplashTicks::Tick SplashTicks::tick() {
    if (tickCount_ < std::numeric_limits<std::int16_t>::max()) {
        ++tickCount_;
    }
    return {barWidthAt(tickCount_), tickCount_ == handOverTick};
}

int SplashTicks::barWidthAt(std::int16_t tickCount) {
    const float pixelsPerTick = 360.0f / 50.0f;
    return static_cast<int>(std::lround(pixelsPerTick * static_cast<float>(tickCount)));
}

}  // namespace orvanta::app
