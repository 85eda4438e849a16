#include "single_instance.h"

#include "hand_over.h"
#include "instance_record.h"
#include "process_record.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::chrono::seconds checkTimeout{5};
// A later launch that finds the instance gone between its look and its handover looks once more.
constexpr int attempts = 2;

bool isSocket(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The socket of the instance that holds the lock, if that one counts as the earlier instance and serves one.
std::optional<QString> earlierInstance(const InstancePaths& paths, std::optional<std::int32_t> owner)
{
    if (!owner) {
        return std::nullopt;
    }
    InstanceRecord holder = processRecord(*owner);
    if (isSocket(paths.socket)) {
        holder.location = paths.socket;
    }
    // A launch becomes an instance by taking the lock, so one that did not has no launch date as an
    // instance and gives way to the holder, whenever that one's process started.
    InstanceRecord current;
    current.processId = static_cast<std::int32_t>(getpid());
    const auto earlier = findEarlierInstance(current, {holder});
    return earlier ? earlier->location : std::nullopt;
}

} // namespace

InstancePaths InstancePaths::in(const QString& directory, const QString& applicationId)
{
    const QString base = directory + u'/' + applicationId;
    return {base + QStringLiteral(".lock"), base + QStringLiteral(".socket"),
            base + QStringLiteral(".check")};
}

FirstInstance::FirstInstance(const InstancePaths& paths)
    : lock(paths.lock)
    , socket_(paths.socket)
{
}

bool FirstInstance::serve()
{
    // One that cannot serve its socket still runs; later launches find no location and run too.
    const bool serving = server.listen(socket_);
    check.reset();
    return serving;
}

InstanceClaim claimInstance(const InstancePaths& paths, const InstanceMessage& message)
{
    auto first = std::make_unique<FirstInstance>(paths);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::optional<QString> target;
        {
            // Without the check lock in time the instance lock alone still admits only one first instance.
            auto check = std::make_unique<InstanceLock>(paths.check);
            check->acquire(checkTimeout);
            if (first->lock.tryAcquire()) {
                first->check = std::move(check);
                return {false, std::move(first)};
            }
            target = earlierInstance(paths, first->lock.owner());
        }
        if (target && handOver(*target, message)) {
            return {true, nullptr};
        }
    }
    return {};
}
