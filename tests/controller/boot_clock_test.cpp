// The deadlines' clock keeps counting while the machine is suspended. The test runs in a time namespace
// whose boot time is far ahead of its monotonic time, as after a long suspend.
#include "controller/monotonic_clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

std::chrono::nanoseconds read(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

TEST(BootClock, CountsTheTimeTheMachineWasSuspended)
{
    const std::chrono::nanoseconds suspended = read(CLOCK_BOOTTIME) - read(CLOCK_MONOTONIC);
    if (suspended < 1h) {
        GTEST_SKIP() << "boot and monotonic time agree here: run in a time namespace with a boot-time offset";
    }
    const std::chrono::nanoseconds deadlineTime = bootClock()().time_since_epoch();
    EXPECT_LT(std::chrono::abs(deadlineTime - read(CLOCK_BOOTTIME)), 1s);
    EXPECT_GT(deadlineTime - read(CLOCK_MONOTONIC), suspended - 1s);
}

} // namespace
