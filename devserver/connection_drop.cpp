/*
 * Finds a request's socket by going through the process's descriptors in Linux's /proc and
 * comparing both ports, then shuts down the first match. If none matches, nothing happens.
 */
#include "connection_drop.h"

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

namespace DevServer {
namespace {

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    // No real port is negative, so sockets of other families never match.
    return -1;
}

bool hasEndpoints(int fd, int localPort, int remotePort)
{
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    // Plain files and listening sockets fail one of these calls and are passed over.
    return getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
           getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) == 0 &&
           portOf(local) == localPort && portOf(remote) == remotePort;
}

} // namespace

void dropConnection(const httplib::Request& request)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        if (hasEndpoints(fd, request.local_port, request.remote_port)) {
            // Shut down but not closed: the descriptor still belongs to the HTTP library, and
            // closing it here would free its number for reuse.
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

} // namespace DevServer
