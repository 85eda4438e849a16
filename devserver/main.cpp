/*
 * Takes the development server from command line to shutdown. Options are parsed first, then the
 * signals are blocked, the data file is opened, the port bound and the data replaced if asked, and
 * only then are requests served. A second thread waits for a signal and stops the server, which
 * lets the main thread return from run() and join it. The exit code is 2 for a usage error, 1 for
 * a later exception and 0 for help or a normal stop.
 */
#include "admin_token.h"
#include "data_file.h"
#include "demo_seed.h"
#include "dev_server.h"
#include "options.h"
#include "storage.h"
#include "vault_import.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the data in one transaction: when the seed or the import fails, the file stays as it was.
void prepareData(DevServer::Storage& storage, const DevServer::Options& options)
{
    // With neither option the existing data is left alone.
    if (!options.seedDemo && !options.importFile) {
        return;
    }
    // Read before the transaction begins, so an unreadable file throws before anything is cleared.
    const std::string document = options.importFile ? readFile(*options.importFile) : std::string();
    storage.write([&](DevServer::Database& database) {
        DevServer::clearData(database);
        if (options.seedDemo) {
            DevServer::seedDemo(database, options.tenant);
        }
        if (options.importFile) {
            DevServer::importVault(database, document);
        }
    });
}

// Stops the server on SIGINT or SIGTERM; the signals are blocked in every thread and taken here.
std::thread stopOnSignal(DevServer::Server& server, sigset_t signals)
{
    // The thread keeps a reference to the server and has to be joined before the server is
    // destroyed; the signal set is copied.
    return std::thread([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
}

} // namespace

int main(int argc, char** argv)
{
    const DevServer::OptionDefaults defaults{.apiKey = NORVVAULT_API_KEY,
                                             .tenant = NORVVAULT_ENTRA_TENANT,
                                             .dataFile = DevServer::defaultDataFile()};
    DevServer::Options options;
    try {
        options = DevServer::parseOptions({argv + 1, argv + argc}, defaults);
    } catch (const DevServer::UsageError& error) {
        std::cerr << "norvvault-devserver: " << error.what() << "\n\n" << DevServer::usageText(defaults);
        return 2;
    }
    if (options.help) {
        std::cout << DevServer::usageText(defaults);
        return 0;
    }

    // Threads inherit the signal mask of the thread that starts them, so this has to come before
    // any are created.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        const std::optional<std::string> adminToken =
            DevServer::adminToken(std::getenv(DevServer::adminTokenVariable), options.adminTokenFile);
        if (DevServer::makeDataFilePrivate(options.dataFile)) {
            std::cerr << "norvvault-devserver: other users could open the data file " << options.dataFile
                      << "; it is now yours alone.\n";
        }
        DevServer::Storage storage(options.dataFile);
        DevServer::Server server(storage, {.apiKey = options.apiKey,
                                           .redirectUrl = options.redirectUrl,
                                           .tokenLifetime = options.tokenLifetime,
                                           .adminToken = adminToken,
                                           .tls = options.tls,
                                           .logRequests = !options.quiet});
        // Bound before the data is replaced, so a failure to bind leaves the stored data
        // untouched; with port 0 the real port is also known only from here on.
        server.bind(options.port);
        prepareData(storage, options);
        std::cout << "norvvault-devserver listening on " << server.url() << std::endl;
        std::cerr << "norvvault-devserver: a development tool; its data file " << options.dataFile
                  << " holds development data only.\n";
        std::thread signalWaiter = stopOnSignal(server, signals);
        server.run();
        // If run() returned without a signal, the waiter is still in sigwait and the join would
        // hang; this wakes it. SIGTERM is blocked, so it does not end the process.
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "norvvault-devserver: " << error.what() << '\n';
        return 1;
    }
}
