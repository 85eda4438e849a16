#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>

namespace VaultCrypto {

// The number of threads one parallelFor may use: the processors this process may run on.
std::size_t workerCount();

// Calls work(i) for every i below `count`, spread over up to workerCount() threads of its own, the calling
// thread among them; each thread gets its own `work` from makeWork, so state for one thread lives there.
// Every thread checks `stop` before each element it takes; once one sees it, all stop and the call throws
// Cancelled. The first exception thrown by makeWork or work stops the others as well and is rethrown here.
// Returns when every thread has finished.
void parallelFor(std::size_t count, const std::stop_token& stop,
                 const std::function<std::function<void(std::size_t)>()>& makeWork);

} // namespace VaultCrypto
