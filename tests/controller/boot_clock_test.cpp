// The deadlines' clock keeps counting while the machine is suspended. The check runs in a child process in a
// time namespace whose boot time is a day ahead of its monotonic time, as after a long suspend.
#include "controller/monotonic_clock.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds suspended = 24h;

std::chrono::nanoseconds read(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Whether the deadline clock, read in the child, runs with boot time and not with monotonic time.
bool followsBootTime()
{
    const std::chrono::nanoseconds deadlineTime = bootClock()().time_since_epoch();
    return std::chrono::abs(deadlineTime - read(CLOCK_BOOTTIME)) < 1s &&
           deadlineTime - read(CLOCK_MONOTONIC) > suspended - 1s;
}

TEST(BootClock, CountsTheTimeTheMachineWasSuspended)
{
    if (unshare(CLONE_NEWTIME) != 0) {
        GTEST_SKIP() << "no time namespace here (errno " << errno << ")";
    }
    // The offsets apply to the children of this process, and only while it has none.
    std::ofstream("/proc/self/timens_offsets") << "boottime " << suspended.count() << " 0\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(read(CLOCK_BOOTTIME) - read(CLOCK_MONOTONIC) < suspended - 1s ? 2 : followsBootTime() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "the time namespace did not take the boot-time offset";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
