#pragma once

#include "support/temporary_directory.h"

#include <string>
#include <sys/types.h>
#include <vector>

// A norvvault-devserver started as its own process on a free port with a fresh data file. The process
// is stopped when this object goes away, also when a test fails; should the test program die first,
// the kernel stops it too.
class ServerProcess {
public:
    static constexpr const char* apiKey = "test-api-key";
    static constexpr const char* adminToken = "test-admin-token";

    enum class Admin { Enabled, Disabled };

    // `arguments` come after the fixed ones (port 0, data file, API key, quiet); the admin token, when
    // enabled, is in the server's environment as a developer would give it.
    explicit ServerProcess(const std::vector<std::string>& arguments = {}, Admin admin = Admin::Enabled);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    // What the server reports it listens on: http://127.0.0.1:<port>, or https:// when it serves TLS.
    const std::string& url() const { return url_; }
    const TemporaryDirectory& directory() const { return directory_; }
    std::filesystem::path dataFile() const { return directory_.path() / "data.sqlite3"; }

private:
    TemporaryDirectory directory_;
    pid_t pid_ = -1;
    std::string url_;
    int port_ = 0;
};

// Runs norvvault-devserver to completion (for arguments that make it exit), without an admin token in
// its environment, and returns its exit status; `output` receives what it wrote to standard error.
int runDevServer(const std::vector<std::string>& arguments, std::string& output);
