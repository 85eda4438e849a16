/*
 * Checks where the development server takes its admin token from and which sources it refuses. The
 * first tests call adminToken directly with an environment value and an optional file path, and
 * expect a token, nothing, or a runtime_error whose text names the reason. The later ones start
 * the server as a process and judge it by the status of an admin request or by its exit code and
 * output. Token files live in temporary directories and get their mode by an explicit chmod before
 * they are read.
 */
#include "admin_token.h"
#include "server_process.h"
#include "test_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using DevServer::adminToken;

// A token file written with the given content and permissions.
struct TokenFile {
    // Becomes the suffix of the test name, so it has to be unique and consist of letters, digits
    // or underscores.
    const char* name;
    const char* content;
    mode_t mode;
    // The token read, or a part of the error message when the file is refused.
    const char* token;
    // Exactly one of token and error is set. A token that is not null selects the branch that
    // expects success.
    const char* error;
};

class AdminTokenFile : public ::testing::TestWithParam<TokenFile> {
protected:
    TemporaryDirectory files;
};

TEST_P(AdminTokenFile, IsReadOnlyWhenTheUserAloneMayUseIt)
{
    files.write("token", GetParam().content);
    const std::string path = (files.path() / "token").string();
    // The mode of a new file depends on the umask, whereas chmod sets it exactly. It comes after
    // the write because a 0400 file could not be opened for writing by an ordinary user.
    ASSERT_EQ(chmod(path.c_str(), GetParam().mode), 0);
    if (GetParam().token) {
        EXPECT_EQ(adminToken(nullptr, path), GetParam().token);
        return;
    }
    try {
        adminToken(nullptr, path);
        // Reached only if nothing was thrown. ADD_FAILURE records the failure without throwing, so
        // the handler below does not swallow it.
        ADD_FAILURE() << "the file was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos) << error.what();
    }
}

// One line end, LF or CRLF, is cut from the token. 0602 gives others the write bit without the
// read bit and is refused too: whoever can write the file can choose the token.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdminTokenFile,
    ::testing::Values(TokenFile{"Private", "secret-token\n", 0600, "secret-token", nullptr},
                      TokenFile{"ReadOnlyForTheUser", "secret-token", 0400, "secret-token", nullptr},
                      TokenFile{"WindowsLineEnd", "secret-token\r\n", 0600, "secret-token", nullptr},
                      TokenFile{"ReadableByAll", "secret-token\n", 0644, nullptr,
                                "open to other users (mode 0644)"},
                      TokenFile{"ReadableByTheGroup", "secret-token\n", 0640, nullptr, "(mode 0640)"},
                      TokenFile{"WritableByAll", "secret-token\n", 0602, nullptr, "(mode 0602)"},
                      TokenFile{"Empty", "", 0600, nullptr, "must be one line"},
                      TokenFile{"TwoLines", "secret\ntoken\n", 0600, nullptr, "must be one line"}),
    [](const auto& info) { return std::string(info.param.name); });

// Passes when adminToken throws a runtime_error that contains the message; an exception of another
// type fails the test.
void expectRefused(const char* variable, const std::optional<std::string>& file, const std::string& message)
{
    try {
        adminToken(variable, file);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
}

TEST(AdminToken, OtherFilesAreRefused)
{
    TemporaryDirectory files;
    expectRefused(nullptr, (files.path() / "missing").string(), "No such file or directory");
    expectRefused(nullptr, files.path().string(), "is not a regular file");
    // A plain open of a FIFO for reading blocks until a writer comes, so code that opened it this
    // way before looking at its type would hang here.
    ASSERT_EQ(mkfifo((files.path() / "pipe").c_str(), 0600), 0);
    expectRefused(nullptr, (files.path() / "pipe").string(), "is not a regular file");
}

TEST(AdminToken, AFileOfAnotherUserIsRefused)
{
    // Changing the owner of a file needs root, so an ordinary run skips this test.
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    TemporaryDirectory files;
    files.write("token", "secret-token\n");
    const std::string path = (files.path() / "token").string();
    // Mode 0600 is acceptable by itself, which leaves the owner as the one reason to refuse.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    expectRefused(nullptr, path, "belongs to another user");
}

TEST(AdminToken, TheEnvironmentGivesItOrNothingDoes)
{
    EXPECT_EQ(adminToken("from-the-environment", std::nullopt), "from-the-environment");
    // Null means the variable is not set and gives no token. An empty string is a value that was
    // set, and it is refused.
    EXPECT_EQ(adminToken(nullptr, std::nullopt), std::nullopt);
    expectRefused("", std::nullopt, "must be one line");
    expectRefused("two\nlines", std::nullopt, "must be one line");
    expectRefused("from-the-environment", "/some/file", "not both");
}

// The servers of these tests run as their own processes, started the way a developer starts one.
TEST(AdminInterface, IsOpenedByTheTokenInTheEnvironment)
{
    const ServerProcess server;
    TestClient client(server.port());
    EXPECT_EQ(status(client.admin("DELETE", "/admin/v1/faults")), 204);
}

TEST(AdminInterface, IsOpenedByAPrivateTokenFile)
{
    TemporaryDirectory files;
    files.write("token", std::string(ServerProcess::adminToken) + "\n");
    const std::string path = (files.path() / "token").string();
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    // The environment has to stay without a token here, since adminToken refuses to take both
    // sources together.
    const ServerProcess server({"--admin-token-file", path}, ServerProcess::Admin::Disabled);
    TestClient client(server.port());
    EXPECT_EQ(status(client.admin("DELETE", "/admin/v1/faults")), 204);
}

TEST(AdminInterface, ATokenFileOthersMayReadStopsTheStart)
{
    TemporaryDirectory files;
    files.write("token", "secret-token\n");
    const std::string path = (files.path() / "token").string();
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    std::string output;
    // Exit code 1 stands for a token file that cannot be used; the unknown way of passing a token
    // in the next test ends with 2. Port 0 lets the system choose a free one.
    EXPECT_EQ(runDevServer({"--port", "0", "--data", (files.path() / "data.sqlite3").string(),
                            "--admin-token-file", path},
                           output),
              1);
    EXPECT_NE(output.find("open to other users (mode 0644)"), std::string::npos) << output;
}

TEST(AdminInterface, ATokenOnTheCommandLineIsRefused)
{
    std::string output;
    EXPECT_EQ(runDevServer({"--port", "0", "--admin-token", "secret-token"}, output), 2);
    // The message has to point to the environment variable and must not repeat the token that was
    // typed.
    EXPECT_NE(output.find(DevServer::adminTokenVariable), std::string::npos) << output;
    EXPECT_EQ(output.find("secret-token"), std::string::npos) << output;
}

} // namespace
