/*
 * Checks the tick counter behind a splash screen's progress bar: the bar width each tick reports,
 * the single hand-over on tick 50, and the count's upper limit. The tests drive it by calling
 * tick() directly, with no real timer.
 */
#include "app/SplashTicks.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvanta::app {
namespace {

TEST(SplashTicks, BarGrowsInStepsOfSevenPointTwoPixels) {
    struct Case {
        int tick;
        int width;
    };
    // Widths are 7.2 times the tick, rounded to the nearest pixel: tick 3 gives 21.6, so 22, and
    // tick 2 gives 14.4, so 14.
    const Case cases[] = {{1, 7},    {2, 14},   {3, 22},   {5, 36},
                          {25, 180}, {49, 353}, {50, 360}, {51, 367}};
    SplashTicks ticks;
    int done = 0;
    for (const Case& c : cases) {
        SplashTicks::Tick tick{};
        while (done < c.tick) {
            tick = ticks.tick();
            ++done;
        }
        EXPECT_EQ(tick.barWidth, c.width) << "tick " << c.tick;
    }
    EXPECT_EQ(SplashTicks::barWidthAt(0), 0);
}

TEST(SplashTicks, HandsOverOnTheFiftiethTickOnly) {
    SplashTicks ticks;
    for (int tick = 1; tick <= 120; ++tick) {
        EXPECT_EQ(ticks.tick().handOver, tick == 50) << "tick " << tick;
    }
}

// The hand-over may wait on a message box while more ticks arrive and run nested inside it.
TEST(SplashTicks, TicksDuringTheHandOverNeverHandOverAgain) {
    SplashTicks ticks;
    int handOvers = 0;
    std::function<void(int)> tick = [&](int nestedTicks) {
        if (ticks.tick().handOver) {
            ++handOvers;
            for (int i = 0; i < nestedTicks; ++i) {
                tick(0);
            }
        }
    };
    for (int i = 0; i < 50; ++i) {
        tick(30);
    }
    EXPECT_EQ(handOvers, 1);
    // 50 outer ticks plus the 30 nested in the fiftieth.
    EXPECT_EQ(ticks.tickCount(), 80);
}

TEST(SplashTicks, CountStopsAtTheEndOfItsRange) {
    SplashTicks ticks;
    int handOvers = 0;
    // Enough ticks for a wrapping 16-bit count to reach 50 a second time, at 65586.
    for (int i = 0; i < 70000; ++i) {
        handOvers += ticks.tick().handOver ? 1 : 0;
    }
    EXPECT_EQ(ticks.tickCount(), 32767);
    EXPECT_EQ(handOvers, 1);
}

}  // namespace
}  // namespace orvanta::app
