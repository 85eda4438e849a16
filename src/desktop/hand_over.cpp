#include "hand_over.h"

#include "peer_user.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

bool handOver(const QString& path, const InstanceMessage& message, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(path);
    const auto remaining = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    if (!socket.waitForConnected(remaining()) || !isPeerOfThisUser(socket.socketDescriptor())) {
        return false;
    }
    socket.write(message.encode());
    if (!socket.waitForBytesWritten(remaining())) {
        return false;
    }
    QByteArray answer;
    while (answer.size() < InstanceMessage::acknowledgement.size() &&
           (socket.bytesAvailable() > 0 || socket.waitForReadyRead(remaining()))) {
        answer += socket.read(InstanceMessage::acknowledgement.size() - answer.size());
    }
    return answer == InstanceMessage::acknowledgement;
}
