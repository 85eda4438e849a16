#pragma once

#include "tls_setup.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace DevServer {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command line of norvvault-devserver (see usageText for the meaning of each option).
struct Options {
    int port = 54321;
    std::string dataFile;
    std::string apiKey;
    std::string redirectUrl = "norvvault://auth/callback";
    std::int64_t tokenLifetime = 3600;
    std::string tenant;
    bool seedDemo = false;
    std::optional<std::string> importFile{};
    // Holds the admin token (which may also come from the environment: see admin_token.h).
    std::optional<std::string> adminTokenFile{};
    // Serves HTTPS instead of HTTP when present.
    std::optional<TlsFiles> tls{};
    bool quiet = false;
    bool help = false;
};

// The defaults that depend on the build (API key, tenant) and on the environment (data file).
struct OptionDefaults {
    std::string apiKey;
    std::string tenant;
    std::string dataFile;
};

// Throws UsageError for an unknown option, a missing or malformed value.
Options parseOptions(const std::vector<std::string>& arguments, const OptionDefaults& defaults);

// $XDG_STATE_HOME/norvvault/devserver.sqlite3, or ~/.local/state/norvvault/devserver.sqlite3.
std::string defaultDataFile();

std::string usageText(const OptionDefaults& defaults);

} // namespace DevServer
