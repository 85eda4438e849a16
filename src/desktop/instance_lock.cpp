#include "instance_lock.h"

#include <QFile>
#include <fcntl.h>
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

std::optional<std::int32_t> InstanceLock::owner() const
{
    struct flock lock = wholeFile();
    if (descriptor_ < 0 || fcntl(descriptor_, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) {
        return std::nullopt;
    }
    return lock.l_pid;
}
