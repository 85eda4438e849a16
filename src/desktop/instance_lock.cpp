#include "instance_lock.h"

#include <QFile>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// A write lock on the whole file. A record lock (not flock) belongs to this process alone: a child
// never inherits it, and the kernel names its owner to others.
struct flock wholeFile()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

} // namespace

InstanceLock::InstanceLock(const QString& path)
    : descriptor_(open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
{
}

InstanceLock::~InstanceLock()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

bool InstanceLock::tryAcquire()
{
    struct flock lock = wholeFile();
    return descriptor_ >= 0 && fcntl(descriptor_, F_SETLK, &lock) == 0;
}

// The kernel's waiting lock call has no time limit; asking again every few milliseconds has one.
bool InstanceLock::acquire(std::chrono::milliseconds timeout)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!tryAcquire()) {
        if (descriptor_ < 0 || std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::optional<std::int32_t> InstanceLock::owner() const
{
    struct flock lock = wholeFile();
    if (descriptor_ < 0 || fcntl(descriptor_, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) {
        return std::nullopt;
    }
    return lock.l_pid;
}
