/*
 * Checks that hardening sets the core file limits to zero and makes the process non-dumpable,
 * first by calling hardenProcess() in a forked child and then by watching the real program from
 * outside. The child is needed because a lowered hard limit cannot be raised again without
 * privilege. The second test polls the limits in /proc while the program works.
 */
#include "shell/process_hardening.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs `check` in a child process, so that this test program keeps its own settings.
int inChild(const std::function<int()>& check)
{
    const pid_t child = fork();
    if (child == 0) {
        // _exit() leaves without running the exit handlers or flushing the buffers that the child
        // copied from the test program, which would otherwise print twice.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit status has 8 bits, so a check may return 0 to 255. The -1 for a child ended by a
    // signal cannot be mistaken for one of these.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string coreLimitLine(pid_t pid)
{
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        if (line.starts_with("Max core file size")) {
            return line;
        }
    }
    // Empty when the file cannot be read, as for a process that is already gone.
    return {};
}

TEST(ProcessHardening, LeavesNoCoreFileAndNoDumpableProcess)
{
    EXPECT_EQ(inChild([] {
                  const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
                  setrlimit(RLIMIT_CORE, &unlimited);
                  // Sets the opposite of what is expected, so that a zero read back below is the
                  // work of hardenProcess(). The return values 1, 2 and 3 tell which step failed.
                  prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
                  if (!hardenProcess()) {
                      return 1;
                  }
                  rlimit core{};
                  getrlimit(RLIMIT_CORE, &core);
                  if (core.rlim_cur != 0 || core.rlim_max != 0) {
                      return 2;
                  }
                  return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 3;
              }),
              0);
}

TEST(ProcessHardening, TheProgramHardensItselfBeforeItDoesAnything)
{
    // The bundle check derives a key from the fixture's password, which keeps the program busy long
    // enough to look at its limits from outside.
    const std::string program = NORVVAULT_EXECUTABLE;
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--check-bundle"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    std::string seen;
    int status = 0;
    // With WNOHANG, 0 means that the program still runs, so the loop ends at its exit or at the
    // first line with both limits lowered.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (const std::string line = coreLimitLine(pid); !line.empty()) {
            seen = line;
            // A line with a soft limit of 0 beside an unlimited hard one does not count yet. The
            // last line read stays in `seen` for the failure message.
            if (seen.find("unlimited") == std::string::npos && seen.find(" 0 ") != std::string::npos) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::istringstream fields(seen.substr(std::string("Max core file size").size()));
    std::string soft, hard;
    fields >> soft >> hard;
    EXPECT_EQ(soft, "0") << seen;
    EXPECT_EQ(hard, "0") << seen;
}

} // namespace
