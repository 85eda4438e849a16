/*
 * Checks a parallel loop that calls a factory to obtain the work for a thread, then calls that
 * work with element indices. The tests cover complete visiting, cancellation through a stop token,
 * and exceptions from the work or from the factory. Counters are atomic because the works run at
 * the same time on several threads.
 */
#include "crypto/errors.h"
#include "crypto/parallel_for.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace VaultCrypto;

TEST(ParallelFor, VisitsEveryElementOnceWithOneWorkPerThread)
{
    constexpr std::size_t count = 2000;
    std::vector<std::atomic<int>> visits(count);
    std::mutex mutex;
    std::set<std::thread::id> threadsOfWorks;
    std::atomic<int> works = 0;
    parallelFor(count, {}, [&] {
        ++works;
        // The thread id is captured when the factory runs and compared at each element, so the
        // factory has to be called on the very thread that will use its work.
        return [&, owner = std::this_thread::get_id()](std::size_t i) {
            EXPECT_EQ(std::this_thread::get_id(), owner);
            ++visits[i];
            const std::lock_guard lock(mutex);
            threadsOfWorks.insert(owner);
        };
    });
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(visits[i], 1) << i;
    }
    // Both are upper bounds: fewer threads than workerCount() may take part, and a thread that
    // finds no element left has a work but never enters its id.
    EXPECT_LE(static_cast<std::size_t>(works), workerCount());
    EXPECT_LE(threadsOfWorks.size(), static_cast<std::size_t>(works));
}

TEST(ParallelFor, AStopEndsEveryThreadBeforeItsNextElementAndThrowsCancelled)
{
    std::stop_source stop;
    std::atomic<bool> stopped = false;
    std::atomic<std::size_t> startedAfterStop = 0;
    std::atomic<std::size_t> visited = 0;
    EXPECT_THROW(parallelFor(100000, stop.get_token(),
                             [&] {
                                 return [&](std::size_t i) {
                                     startedAfterStop += stopped ? 1 : 0;
                                     ++visited;
                                     if (i == 100) {
                                         // The stop is requested before the flag is set. An
                                         // element that sees the flag therefore began after the
                                         // request; in the opposite order, elements that started
                                         // before the stop could be counted.
                                         stop.request_stop();
                                         stopped = true;
                                     }
                                 };
                             }),
                 Cancelled);
    // Another thread may have passed its check just before the stop; none starts a second element after it.
    EXPECT_LT(startedAfterStop, workerCount());
    EXPECT_LT(visited, 100000u);
}

TEST(ParallelFor, ChecksTheStopOnlyBeforeAnElement)
{
    std::stop_source stop;
    stop.request_stop();
    // A stop already requested does not matter when there is no element to check before; with one
    // element the same token cancels the loop.
    EXPECT_NO_THROW(parallelFor(0, stop.get_token(), [] { return [](std::size_t) {}; }));
    EXPECT_THROW(parallelFor(1, stop.get_token(), [] { return [](std::size_t) {}; }), Cancelled);
}

TEST(ParallelFor, PassesTheFirstFailureOnAndStopsTheOthers)
{
    std::atomic<std::size_t> visited = 0;
    EXPECT_THROW(parallelFor(100000, {},
                             [&] {
                                 return [&](std::size_t i) {
                                     ++visited;
                                     if (i == 10) {
                                         throw InvalidCiphertext();
                                     }
                                     // Work that takes a moment, so that a thread held back by the
                                     // scheduler after taking element 10 cannot see the others finish all.
                                     std::this_thread::sleep_for(std::chrono::microseconds(20));
                                 };
                             }),
                 InvalidCiphertext);
    EXPECT_LT(visited, 100000u);
    // Here the factory throws, before any work exists. The return type is spelled out because a
    // body that only throws would otherwise be deduced as void, which cannot be called as a work.
    EXPECT_THROW(parallelFor(5, {}, []() -> std::function<void(std::size_t)> { throw KeyParseError(); }),
                 KeyParseError);
}
