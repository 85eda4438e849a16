/*
 * Checks which folder instanceDirectory() picks. Each case starts with TMPDIR pointing at a
 * temporary folder and XDG_RUNTIME_DIR at an owner-only "run" inside it, then changes the
 * surroundings and compares the answer. A fit runtime folder wins; otherwise the answer is a
 * per-user folder under TMPDIR with mode 0700, or nothing when that place is taken by something
 * unfit. The environment belongs to the whole process, so the fixture saves both variables before
 * changing them and puts them back after the case.
 */
#include "desktop/instance_directory.h"
#include "support/temporary_directory.h"

#include <QFile>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one case and restores it afterwards.
class ScopedVariable {
public:
    // Copies the value, since the pointer from getenv may go stale with the next setenv; nullopt
    // keeps "unset" apart from "set but empty". Of the name only the pointer is kept, so it must
    // outlive the object, as a literal does.
    explicit ScopedVariable(const char* name)
        : name_(name)
        , saved_(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt)
    {
    }
    ~ScopedVariable()
    {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class InstanceDirectory : public testing::Test {
protected:
    // The two saved variables are declared first: they are read before SetUp() changes the
    // environment and restored last, after the temporary folder object has gone.
    ScopedVariable savedTemporary{"TMPDIR"};
    ScopedVariable savedRuntime{"XDG_RUNTIME_DIR"};
    TemporaryDirectory temporary;
    std::filesystem::path runtime = temporary.path() / "run";
    // For effective user 1000 this is norvvault-1000 in the temporary folder.
    std::filesystem::path fallback = temporary.path() / ("norvvault-" + std::to_string(geteuid()));

    void SetUp() override
    {
        setenv("TMPDIR", temporary.path().c_str(), 1);
        mkdir(runtime.c_str(), S_IRWXU);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }

    static mode_t modeOf(const std::filesystem::path& path)
    {
        // lstat looks at the path itself, so a symbolic link would show its own mode and not that
        // of its target. The mask drops the file type and keeps the permission bits.
        struct stat status {};
        lstat(path.c_str(), &status);
        return status.st_mode & 07777;
    }
};

QString text(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

TEST_F(InstanceDirectory, RuntimeFolderOfTheUserIsTaken)
{
    EXPECT_EQ(instanceDirectory(), text(runtime));
    EXPECT_FALSE(std::filesystem::exists(fallback));
}

// Makes the runtime folder unfit; `temporary` holds "run", the folder $XDG_RUNTIME_DIR names.
struct Unfit {
    const char* name;
    void (*make)(const std::filesystem::path& temporary);
};

class UnfitRuntimeFolder : public InstanceDirectory, public testing::WithParamInterface<Unfit> {};

TEST_P(UnfitRuntimeFolder, GivesWayToAPrivateFolder)
{
    GetParam().make(temporary.path());
    // GTEST_SKIP in a case's function leaves only that function, so the test body has to stop here
    // itself.
    if (IsSkipped()) {
        return;
    }
    EXPECT_EQ(instanceDirectory(), text(fallback));
    EXPECT_EQ(modeOf(fallback), S_IRWXU);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfitRuntimeFolder,
    testing::Values(Unfit{"Unset", [](const auto&) { unsetenv("XDG_RUNTIME_DIR"); }},
                    Unfit{"Empty", [](const auto&) { setenv("XDG_RUNTIME_DIR", "", 1); }},
                    Unfit{"Relative", [](const auto&) { setenv("XDG_RUNTIME_DIR", "run", 1); }},
                    Unfit{"Missing",
                          [](const auto& t) { setenv("XDG_RUNTIME_DIR", (t / "gone").c_str(), 1); }},
                    Unfit{"OpenToOthers", [](const auto& t) { chmod((t / "run").c_str(), 0755); }},
                    Unfit{"NotAFolder",
                          [](const auto& t) {
                              std::filesystem::remove(t / "run");
                              std::ofstream(t / "run") << "x";
                          }},
                    Unfit{"OfAnotherUser",
                          [](const auto& t) {
                              if (geteuid() != 0) {
                                  GTEST_SKIP() << "needs root to give the folder away";
                              }
                              ASSERT_EQ(chown((t / "run").c_str(), 65534, 65534), 0);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceDirectory, ExistingPrivateFolderIsTakenAgain)
{
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(instanceDirectory(), text(fallback));
    temporary.write(fallback.filename() / "kept", "x");
    // The second call accepts the folder the first one made and leaves its content alone.
    EXPECT_EQ(instanceDirectory(), text(fallback));
    EXPECT_TRUE(std::filesystem::exists(fallback / "kept"));
}

TEST_F(InstanceDirectory, FallbackThatSomebodyElsePreparedIsRefused)
{
    unsetenv("XDG_RUNTIME_DIR");
    const auto otherTarget = temporary.path() / "elsewhere";
    // The target is an owner-only folder of this same user, so the link itself is the ground for
    // refusal.
    mkdir(otherTarget.c_str(), S_IRWXU);
    std::filesystem::create_directory_symlink(otherTarget, fallback);
    EXPECT_FALSE(instanceDirectory());

    std::filesystem::remove(fallback);
    mkdir(fallback.c_str(), 0777);
    // The umask cuts the mode given to mkdir; chmod sets 0777 in full.
    chmod(fallback.c_str(), 0777);
    EXPECT_FALSE(instanceDirectory());

    if (geteuid() == 0) {
        // With mode 0700 back in place, the foreign owner is what remains to be refused.
        chmod(fallback.c_str(), S_IRWXU);
        ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(instanceDirectory());
    }
}

} // namespace
