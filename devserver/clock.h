#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace DevServer {

// Wall-clock seconds since the Unix epoch, which the admin interface can move forward so that tests
// can see codes and tokens expire without waiting.
class Clock {
public:
    std::int64_t now() const
    {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(since).count() + offset_.load();
    }

    void advance(std::int64_t seconds) { offset_ += seconds; }

private:
    std::atomic<std::int64_t> offset_{0};
};

} // namespace DevServer
