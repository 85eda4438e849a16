/*
 * Makes both system calls even if the first fails, and succeeds only when both do.
 */
#include "process_hardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

bool hardenProcess()
{
    // The hard limit is zero too, so an unprivileged process cannot raise the soft one again.
    const rlimit noCoreFile{.rlim_cur = 0, .rlim_max = 0};
    const bool notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    const bool noCore = setrlimit(RLIMIT_CORE, &noCoreFile) == 0;
    return notDumpable && noCore;
}
