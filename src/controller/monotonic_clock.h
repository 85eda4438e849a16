#pragma once

#include <chrono>
#include <ctime>
#include <functional>

// The clock of the controller's deadlines. Monotonic, so that a change of the system time neither locks
// the vault early nor keeps it open longer; and, unlike steady_clock, it keeps counting while the machine
// is suspended, so that an idle lock or a clipboard clearing that fell due during a suspend acts at the
// first tick after the resume, whether or not the system announced the sleep.
struct BootClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<BootClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec time{};
        clock_gettime(CLOCK_BOOTTIME, &time);
        return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
    }
};

// Tests hand in their own.
using MonotonicClock = std::function<BootClock::time_point()>;

inline MonotonicClock bootClock()
{
    return [] { return BootClock::now(); };
}
