#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

// The registry of the running instance: a write lock on a file that the first instance holds for its
// whole life. The kernel releases it when the process ends, however it ends, and tells who holds it.
class InstanceLock {
public:
    // Opens (creating it when missing) the lock file at `path`; it is not locked yet.
    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock unless another process holds it; true when this process holds it afterwards.
    bool tryAcquire();
    // Takes the lock, waiting at most `timeout` for another process to release it.
    bool acquire(std::chrono::milliseconds timeout);
    // The process that holds the lock, if another one does.
    std::optional<std::int32_t> owner() const;

private:
    int descriptor_ = -1;
};
