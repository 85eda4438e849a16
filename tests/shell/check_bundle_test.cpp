/*
 * Runs the built program as a separate process from a temporary installation and judges it by its
 * exit code. Tests first alter the data files as strings in memory, and run() writes them to disk
 * right before it starts the program. The last test also keeps one instance running, to see that a
 * later launch reaches it.
 */
#include "desktop/launched_program.h"
#include "support/temporary_directory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace {

// A file that cannot be opened gives an empty string; nothing is reported at this point.
std::string shipped(const std::string& name)
{
    std::ifstream file(std::string(BUILD_DATA_DIR) + "/" + name);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// An installed copy of the program: <root>/bin/norvvault with its data in <root>/share/norvvault.
class InstalledProgram : public testing::Test {
protected:
    // Must be declared before `program`, whose initialiser already uses its path.
    TemporaryDirectory root;
    InstanceFolder instances;
    QString program = QString::fromStdString((root.path() / "bin" / "norvvault").string());
    std::string info = shipped("info.json");
    std::string fixture = shipped("webcrypto.json");

    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "bin");
        std::filesystem::copy_file(NORVVAULT_EXECUTABLE, root.path() / "bin" / "norvvault");
    }

    // Returns the program's exit code, or -1 if it did not end by itself, for example because a
    // signal killed it.
    int run(const std::string& arguments)
    {
        root.write("share/norvvault/info.json", info);
        root.write("share/norvvault/webcrypto.json", fixture);
        // The quotes keep paths with spaces whole, while `arguments` stays unquoted so that the
        // shell splits it into separate words. The runtime folder belongs to the test, which keeps
        // these runs apart from an instance in the user's own session.
        const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" +
                                    instances.path().toStdString() + "' '" +
                                    program.toStdString() + "' " + arguments + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void editInfo(const std::function<void(nlohmann::json&)>& change)
    {
        auto json = nlohmann::json::parse(info);
        change(json);
        info = json.dump();
    }
};

TEST_F(InstalledProgram, CheckBundlePassesWithTheShippedData)
{
    EXPECT_EQ(run("--check-bundle"), 0);
    EXPECT_EQ(run("--check-bundle --verbose extra"), 0);
}

TEST_F(InstalledProgram, CheckBundleFailsWithoutTheProjectUrl)
{
    editInfo([](auto& j) { j.erase("SupabaseURL"); });
    EXPECT_EQ(run("--check-bundle"), 1);
}

TEST_F(InstalledProgram, CheckBundleFailsForAnotherServer)
{
    editInfo([](auto& j) { j["SupabaseURL"] = "https://elsewhere.example.net"; });
    EXPECT_EQ(run("--check-bundle"), 1);
}

TEST_F(InstalledProgram, CheckBundleFailsWhenTheFixtureCiphertextIsAltered)
{
    auto json = nlohmann::json::parse(fixture);
    std::string ciphertext = json["ciphertext"];
    char& digit = ciphertext[ciphertext.size() / 2];
    // Whatever the middle character was, it changes: an 'A' becomes 'B' and anything else becomes
    // 'A'. The length stays the same.
    digit = digit == 'A' ? 'B' : 'A';
    json["ciphertext"] = ciphertext;
    fixture = json.dump();
    EXPECT_EQ(run("--check-bundle"), 1);
}

TEST_F(InstalledProgram, OptionCountsOnlyInFirstPlaceAndInItsExactCase)
{
    testApplication();
    editInfo([](auto& j) { j.erase("SupabaseURL"); });
    // Not the check, which would fail: a normal launch, which hands over to the running instance.
    LaunchedProgram first(instances.environment(), {}, program);
    ASSERT_TRUE(first.waitForLine(ProgramSays::showPanel));
    EXPECT_EQ(run("--CHECK-BUNDLE"), 0);
    EXPECT_EQ(run("other --check-bundle"), 0);
    EXPECT_TRUE(first.waitForLine(ProgramSays::showPanel, 3));
}

} // namespace
