#pragma once

// Keeps the keys and passwords in this process's memory out of core files: the process is marked not
// dumpable (which also keeps other processes of the same user from attaching to it) and its core file
// limit is zero. Returns false when either could not be set.
[[nodiscard]] bool hardenProcess();
