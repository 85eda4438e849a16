#pragma once

#include "controller/monotonic_clock.h"

// A monotonic clock that stands still until the test moves it.
struct SteadyTestClock {
    BootClock::time_point now{std::chrono::hours(1000)};

    MonotonicClock clock()
    {
        return [this] { return now; };
    }
};
