#pragma once

#include <QtGlobal>

// Whether the process at the other end of the connected local socket `descriptor` runs as this user, as
// the kernel recorded when the connection was made.
bool isPeerOfThisUser(qintptr descriptor);
