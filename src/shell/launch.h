#pragma once

#include <optional>
#include <string>

// The program's normal launch: the single-instance rule, then the running instance and its event loop.
// A launch that hands over to the running instance returns 0 at once. `callback` is the sign-in callback
// URL the desktop started this process with.
int launch(int& argc, char* argv[], const std::optional<std::string>& callback);
