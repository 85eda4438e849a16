/*
 * Tests two layers of learning about a process: parseProcessStat() on made-up /proc stat text, and
 * processRecord() on real process ids, namely this process and a forked child. The text cases fix
 * where the state and the start time are read and which content is refused; the others check the
 * launch date and when a process counts as terminated.
 */
#include "desktop/process_record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A /proc/<pid>/stat line up to the start time (field 22), with `name` as the command name.
std::string statLine(const std::string& name, char state, const std::string& startTicks)
{
    // Between the state, field 3, and the start time stand 18 numbers, fields 4 to 21.
    return "4242 (" + name + ") " + state + " 1 4242 4242 0 -1 4194560 500 0 0 0 3 1 0 0 20 0 1 0 " +
           startTicks + " 5000000 200 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 1 0 0 0 0 0\n";
}

TEST(ProcessStat, ReadsStateAndStartTime)
{
    const auto stat = parseProcessStat(statLine("norvvault", 'S', "123456"));
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->state, 'S');
    EXPECT_EQ(stat->startTicks, 123456u);
}

TEST(ProcessStat, NameWithSpacesAndParenthesesDoesNotShiftTheFields)
{
    // The line reads "4242 (a) Z 1 (b) R 1 ...": cutting at the first closing parenthesis would
    // give state Z, cutting at the last one gives R.
    const auto stat = parseProcessStat(statLine("a) Z 1 (b", 'R', "77"));
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->state, 'R');
    EXPECT_EQ(stat->startTicks, 77u);
}

TEST(ProcessStat, MalformedContentIsRefused)
{
    // Empty text, no parentheses, too few fields, then start times with a letter, with a sign and
    // beyond 64 bits.
    for (const std::string& text :
         {std::string(), std::string("4242 norvvault S 1"), std::string("4242 (norvvault) S 1 2 3"),
          statLine("n", 'S', "12x"), statLine("n", 'S', "-5"),
          statLine("n", 'S', "99999999999999999999999")}) {
        EXPECT_FALSE(parseProcessStat(text)) << text;
    }
}

TEST(ProcessRecord, LiveProcessHasItsLaunchDate)
{
    const auto record = processRecord(getpid());
    EXPECT_EQ(record.processId, getpid());
    EXPECT_FALSE(record.terminated);
    ASSERT_TRUE(record.launchDate);
    const auto age = std::chrono::system_clock::now() - *record.launchDate;
    // Leaves room for a computed date that lies slightly ahead of the clock.
    EXPECT_GT(age, -1s);
    EXPECT_LT(age, 10min);
    EXPECT_FALSE(record.location);
}

TEST(ProcessRecord, ZombieAndVanishedProcessesAreTerminated)
{
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and output buffers inherited from the test program.
        _exit(0);
    }
    ASSERT_GT(child, 0);
    siginfo_t info{};
    // Waits for the end without reaping: the child stays a zombie.
    ASSERT_EQ(waitid(P_PID, child, &info, WEXITED | WNOWAIT), 0);
    EXPECT_TRUE(processRecord(child).terminated);

    // Reaping removes the process entry, so the next check covers an id with no process behind it.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(processRecord(child).terminated);
}

} // namespace
