#pragma once

#include "backend/clock.h"

// A clock that stands still until the test moves it.
struct TestClock {
    std::chrono::system_clock::time_point now{std::chrono::sys_days{std::chrono::December / 16 / 2026}};

    Clock clock()
    {
        return [this] { return now; };
    }
};
