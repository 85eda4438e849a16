/*
 * Asks the kernel which user is at the other end of a local socket; a failed query counts as no.
 */
#include "peer_user.h"

#include <sys/socket.h>
#include <unistd.h>

bool isPeerOfThisUser(qintptr descriptor)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    return descriptor >= 0 &&
           getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == geteuid();
}
