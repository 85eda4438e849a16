/*
 * Starts servers on data paths inside a temporary directory and reads the resulting permission
 * bits back from the file system. The fixture fixes the umask before a test and restores it
 * afterwards, so a strict umask in the shell that runs the tests cannot hide a mode the server
 * failed to set.
 */
#include "demo_seed.h"
#include "server_process.h"
#include "test_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t permissionsOf(const std::filesystem::path& path)
{
    // The mask keeps setuid, setgid and sticky along with the nine access bits, so comparing with
    // 0700 rules those out too.
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Under the usual umask, which on its own lets every local user read what the server creates.
class DataFilePermissions : public ::testing::Test {
protected:
    void SetUp() override { previousMask_ = umask(022); }
    void TearDown() override { umask(previousMask_); }

    TemporaryDirectory files;

private:
    mode_t previousMask_ = 0;
};

TEST_F(DataFilePermissions, NewFoldersAndANewFileAreTheUsersAlone)
{
    const auto folder = files.path() / "state" / "norvvault";
    const ServerProcess server({"--data", (folder / "data.sqlite3").string()});
    EXPECT_EQ(permissionsOf(files.path() / "state"), 0700u);
    EXPECT_EQ(permissionsOf(folder), 0700u);
    EXPECT_EQ(permissionsOf(folder / "data.sqlite3"), 0600u);
}

TEST_F(DataFilePermissions, AnExistingFileOpenToOthersIsTightenedWithItsData)
{
    const auto data = files.path() / "data.sqlite3";
    {
        // The block destroys this server before the mode changes and a second one opens the same
        // file.
        const ServerProcess seeding({"--data", data.string(), "--seed", "demo"});
    }
    ASSERT_EQ(chmod(data.c_str(), 0664), 0);
    const ServerProcess server({"--data", data.string()});
    EXPECT_EQ(permissionsOf(data), 0600u);
    TestClient client(server.port());
    // The second server gets no seed option, so this account can only come from the file it
    // tightened.
    EXPECT_FALSE(client.signIn(std::string(DevServer::Demo::member.id)).value("access_token", "").empty());
}

} // namespace
