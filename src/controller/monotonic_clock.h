#pragma once

#include <chrono>
#include <functional>

// The clock that the controller's deadlines are measured against: monotonic, so that a change of the
// system time neither locks the vault early nor keeps it open longer. Tests hand in their own.
using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

inline MonotonicClock steadyClock()
{
    return [] { return std::chrono::steady_clock::now(); };
}
