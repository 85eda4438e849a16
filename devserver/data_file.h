#pragma once

#include <string>

namespace DevServer {

// Makes the data file private to its user before SQLite opens it (SQLite gives its journal the same
// permissions): missing folders on its path are created 0700 and a missing file 0600; an existing file
// that others may read or write is tightened to 0600. Returns whether it had to be tightened; throws
// std::runtime_error when the file cannot be made private. ":memory:" names no file and is left alone.
bool makeDataFilePrivate(const std::string& path);

} // namespace DevServer
