#include "hand_over.h"

#include "peer_user.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// Plain sockets and blocking calls with a deadline: a later launch hands over before the program builds an
// application object or an event loop, and with no display to connect to.
namespace {

using Clock = std::chrono::steady_clock;

class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : descriptor_(descriptor)
    {
    }
    ~Descriptor()
    {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::chrono::milliseconds remaining(Clock::time_point deadline)
{
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()),
                    std::chrono::milliseconds(0));
}

// A connect to a socket whose queue of connections is full waits for a place: at most until the deadline.
bool connectBefore(int descriptor, const QString& path, Clock::time_point deadline)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), name.size());
    const auto wait = remaining(deadline);
    const timeval limit{static_cast<time_t>(wait.count() / 1000),
                        static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    return setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0 &&
           connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // A peer that hung up must not end this process by SIGPIPE.
        const ssize_t count =
            send(descriptor, bytes.constData() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += count;
    }
    return true;
}

// Up to `size` bytes, fewer when the peer hangs up or the deadline passes.
QByteArray readBefore(int descriptor, qsizetype size, Clock::time_point deadline)
{
    QByteArray bytes;
    while (bytes.size() < size) {
        pollfd readable{descriptor, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(remaining(deadline).count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[16];
        const ssize_t count =
            recv(descriptor, buffer, std::min<qsizetype>(sizeof buffer, size - bytes.size()), 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        bytes.append(buffer, count);
    }
    return bytes;
}

} // namespace

bool handOver(const QString& path, const InstanceMessage& message, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 || !connectBefore(socket.get(), path, deadline) || !isPeerOfThisUser(socket.get()) ||
        !writeAll(socket.get(), message.encode())) {
        return false;
    }
    return readBefore(socket.get(), InstanceMessage::acknowledgement.size(), deadline) ==
           InstanceMessage::acknowledgement;
}
