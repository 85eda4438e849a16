#pragma once

#include <chrono>
#include <functional>

// The wall clock that session expiry is measured against; tests hand in their own.
using Clock = std::function<std::chrono::system_clock::time_point()>;

inline Clock systemClock()
{
    return [] { return std::chrono::system_clock::now(); };
}
