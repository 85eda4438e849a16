/*
 * Checks how command-line arguments become Options, entirely in memory and without starting a
 * server. Each parse gets the same fixed defaults, so a test can tell a built-in value from one
 * that was given. Good input is compared field by field, while bad input runs through a
 * parameterized suite that expects a UsageError. The last test covers the default data file path,
 * which comes from environment variables instead of arguments.
 */
#include "options.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

using DevServer::Options;
using DevServer::parseOptions;

const DevServer::OptionDefaults defaults{.apiKey = "built-in-key",
                                         .tenant = "6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f",
                                         .dataFile = "/state/data.sqlite3"};

TEST(ServerOptions, DefaultsServeTheDevelopmentSetup)
{
    const Options options = parseOptions({}, defaults);
    EXPECT_EQ(options.port, 54321);
    EXPECT_EQ(options.dataFile, "/state/data.sqlite3");
    EXPECT_EQ(options.apiKey, "built-in-key");
    EXPECT_EQ(options.redirectUrl, "norvvault://auth/callback");
    EXPECT_EQ(options.tokenLifetime, 3600);
    EXPECT_EQ(options.tenant, defaults.tenant);
    EXPECT_FALSE(options.seedDemo);
    EXPECT_FALSE(options.importFile);
    EXPECT_FALSE(options.adminTokenFile);
}

// The values given here differ from the defaults checked above, so an option that was accepted but
// not stored would show.
TEST(ServerOptions, EveryOptionIsRead)
{
    const Options options =
        parseOptions({"--port", "0", "--data", "/tmp/d", "--api-key", "k", "--redirect-url", "app://cb",
                      "--token-lifetime", "60", "--tenant", "0B7C4E2D-5A1F-4C3B-8E9D-7F6A5B4C3D2E", "--seed",
                      "demo", "--import", "/tmp/i.json", "--admin-token-file", "/tmp/t", "--quiet"},
                     defaults);
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.dataFile, "/tmp/d");
    EXPECT_EQ(options.apiKey, "k");
    EXPECT_EQ(options.redirectUrl, "app://cb");
    EXPECT_EQ(options.tokenLifetime, 60);
    // The tenant was given in upper case and is expected in lower case, so parsing has to
    // normalise it.
    EXPECT_EQ(options.tenant, "0b7c4e2d-5a1f-4c3b-8e9d-7f6a5b4c3d2e");
    EXPECT_TRUE(options.seedDemo);
    EXPECT_EQ(options.importFile, "/tmp/i.json");
    EXPECT_EQ(options.adminTokenFile, "/tmp/t");
    EXPECT_TRUE(options.quiet);
}

class ServerOptionsRefused : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ServerOptionsRefused, WithAUsageError)
{
    EXPECT_THROW(parseOptions(GetParam(), defaults), DevServer::UsageError);
}

// 65536 is one above the largest port number, and "80 " must fail because of its trailing space,
// so the whole text has to be a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerOptionsRefused,
    ::testing::Values(
        std::vector<std::string>{"--port"}, std::vector<std::string>{"--port", "x"},
        std::vector<std::string>{"--port", "65536"}, std::vector<std::string>{"--port", "-1"},
        std::vector<std::string>{"--port", "80 "}, std::vector<std::string>{"--token-lifetime", "0"},
        std::vector<std::string>{"--api-key", ""}, std::vector<std::string>{"--tenant", "acme"},
        std::vector<std::string>{"--seed", "random"}, std::vector<std::string>{"--admin-token", "a"},
        std::vector<std::string>{"--admin-token"}, std::vector<std::string>{"--admin-token-file", ""},
        std::vector<std::string>{"--tls-key", "/tmp/k"}, std::vector<std::string>{"--verbose", "yes"},
        std::vector<std::string>{"stray"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so other characters become
        // '_'. The second case, {"--port", "x"}, ends up as "__port_x_1".
        std::string name;
        for (const std::string& argument : info.param) {
            for (const char c : argument) {
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            }
            name += '_';
        }
        // The index keeps names unique when two cases differ only in replaced characters.
        return name + std::to_string(info.index);
    });

TEST(ServerOptions, TheDataFileFollowsTheStateDirectory)
{
    setenv("XDG_STATE_HOME", "/xdg/state", 1);
    EXPECT_EQ(DevServer::defaultDataFile(), "/xdg/state/norvvault/devserver.sqlite3");
    // A relative XDG_STATE_HOME is to be ignored, and the path then falls back to .local/state
    // under HOME.
    setenv("XDG_STATE_HOME", "relative", 1);
    setenv("HOME", "/home/dev", 1);
    EXPECT_EQ(DevServer::defaultDataFile(), "/home/dev/.local/state/norvvault/devserver.sqlite3");
}

} // namespace
