/*
 * Hands out indices from a shared atomic counter, so a thread that finishes early takes more and
 * uneven elements balance out. Cancellation and failure share one path: the first exception is
 * stored, a flag halts the other threads, and the caller rethrows once they have joined.
 */
#include "parallel_for.h"

#include "errors.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace VaultCrypto {

std::size_t workerCount()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<std::size_t>(CPU_COUNT(&allowed));
    }
    // hardware_concurrency may report 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

void parallelFor(std::size_t count, const std::stop_token& stop,
                 const std::function<std::function<void(std::size_t)>()>& makeWork)
{
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> halted = false;
    std::mutex failureMutex;
    std::exception_ptr failure;

    const auto run = [&] {
        try {
            const auto work = makeWork();
            // The addition gives each index to one thread, and relaxed order is enough because
            // joining publishes the results. Each thread overshoots at most once: 10 elements on 4
            // threads leave the counter at 14 or less.
            for (std::size_t i; !halted.load(std::memory_order_relaxed) &&
                                (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
                // A stop requested after the last index has passed this check goes unnoticed, and
                // the call returns normally.
                if (stop.stop_requested()) {
                    throw Cancelled();
                }
                work(i);
            }
        } catch (...) {
            halted = true;
            const std::lock_guard lock(failureMutex);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };

    {
        // Leaving this scope joins the helpers, so `failure` can be read below without the lock.
        // With a count of 0 no helper starts, but the calling thread still calls makeWork once.
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min(workerCount(), count);
        for (std::size_t i = 1; i < threads; ++i) {
            try {
                helpers.emplace_back(run);
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones running share the work
            }
        }
        run();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace VaultCrypto
