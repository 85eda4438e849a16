/*
 * Runs the devserver with arguments it cannot start with and checks both the exit status and the
 * message on standard error. A usage error gives 2, while a failed import or an occupied port
 * gives 1.
 */
#include "server_process.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerStartup, AnUnknownOptionShowsTheUsage)
{
    std::string output;
    EXPECT_EQ(runDevServer({"--colour", "blue"}, output), 2);
    EXPECT_NE(output.find("unknown option --colour"), std::string::npos) << output;
    EXPECT_NE(output.find("Usage: norvvault-devserver"), std::string::npos);
}

TEST(ServerStartup, AMalformedImportStopsWithAMessage)
{
    TemporaryDirectory files;
    files.write("bad.json", R"({"users": [{"id": "not-a-uuid"}], "categories": [], "items": []})");
    std::string output;
    // Port and data file are valid here, which leaves the import as the reason to stop.
    EXPECT_EQ(runDevServer({"--port", "0", "--data", (files.path() / "data.sqlite3").string(), "--import",
                            (files.path() / "bad.json").string()},
                           output),
              1);
    EXPECT_NE(output.find("import: id: not a UUID"), std::string::npos) << output;
}

TEST(ServerStartup, APortInUseStopsWithAMessage)
{
    // This server holds the port. The second one gets its own data file, so the two compete for
    // nothing but the port.
    ServerProcess running;
    TemporaryDirectory files;
    std::string output;
    EXPECT_EQ(runDevServer({"--port", std::to_string(running.port()), "--data",
                            (files.path() / "data.sqlite3").string()},
                           output),
              1);
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + std::to_string(running.port())), std::string::npos)
        << output;
}

} // namespace
