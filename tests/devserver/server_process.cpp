/*
 * Runs the devserver executable as a child process for the tests. ServerProcess starts it on a
 * free port, learns the address from its first line of output and stops it on destruction.
 * runDevServer instead collects the error output of a run that ends by itself. Both start the
 * child through spawn() and end it through waitFor(), and both close their copy of the pipe's
 * write end so that the child's exit shows as end of file.
 */
#include "server_process.h"

#include "admin_token.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Pointers into `texts`, ended by a null pointer, as execve takes them.
std::vector<char*> nullTerminated(std::vector<std::string>& texts)
{
    // The pointers stay valid only while `texts` is neither changed nor destroyed, so the caller
    // has to keep it until execve.
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment, with the admin token variable set to `adminToken` or, without one, unset.
std::vector<std::string> environmentWith(const char* adminToken)
{
    // With the "=" included, a variable whose name merely begins the same way is kept.
    const std::string prefix = std::string(DevServer::adminTokenVariable) + "=";
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind(prefix, 0) != 0) {
            entries.emplace_back(*entry);
        }
    }
    if (adminToken) {
        entries.push_back(prefix + adminToken);
    }
    return entries;
}

// Starts the server with the given descriptors as its standard output and standard error; a
// negative one leaves that stream as inherited.
pid_t spawn(const std::vector<std::string>& arguments, const char* adminToken, int outputFd, int errorFd)
{
    std::vector<std::string> argumentTexts{DEVSERVER_EXECUTABLE};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = environmentWith(adminToken);
    // Both arrays are built before the fork, because allocating memory in the child could deadlock
    // if another thread held the allocator's lock at that moment.
    const std::vector<char*> argv = nullTerminated(argumentTexts);
    const std::vector<char*> envp = nullTerminated(environmentTexts);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would come. A
        // changed parent id reveals this.
        if (getppid() != parent) {
            _exit(127);
        }
        if (outputFd >= 0) {
            // The copy made by dup2 stays open across execve, while the original descriptor is
            // closed there by its O_CLOEXEC flag.
            dup2(outputFd, STDOUT_FILENO);
        }
        if (errorFd >= 0) {
            dup2(errorFd, STDERR_FILENO);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffered output that
        // the child copied from the test program.
        _exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    return pid;
}

// Reads the address in the first line the server prints ("… listening on http://127.0.0.1:<port>").
std::string readUrl(int fd)
{
    std::string line;
    // One deadline covers the whole line, so a server that prints it in small pieces cannot extend
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (line.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("the server did not report its address");
        }
        char buffer[256];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            throw std::runtime_error("the server exited before listening");
        }
        line.append(buffer, static_cast<std::size_t>(count));
    }
    const std::size_t start = line.rfind(' ', line.find('\n')) + 1;
    return line.substr(start, line.find('\n') - start);
}

// Polls every 10 ms and returns the exit status, or -1 if a signal ended the process or the limit
// passed. In the latter case the process is killed and reaped first.
int waitFor(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments, Admin admin)
{
    // Writing to a connection the server has closed would otherwise end the whole test program.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> all{"--port",    "0",    "--data", dataFile().string(),
                                 "--api-key", apiKey, "--quiet"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = spawn(all, admin == Admin::Enabled ? adminToken : nullptr, pipeFds[1], -1);
    close(pipeFds[1]);
    try {
        url_ = readUrl(pipeFds[0]);
        port_ = std::stoi(url_.substr(url_.rfind(':') + 1));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the child has to be killed and
        // reaped here.
        close(pipeFds[0]);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw;
    }
    close(pipeFds[0]);
}

ServerProcess::~ServerProcess()
{
    // The process gets 10 seconds to stop before it is killed. This happens before directory_ is
    // destroyed, so the data file is no longer in use by then.
    kill(pid_, SIGTERM);
    waitFor(pid_, 10s);
}

int runDevServer(const std::vector<std::string>& arguments, std::string& output)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = spawn(arguments, nullptr, devNull, pipeFds[1]);
    close(devNull);
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    char buffer[4096];
    // The pipe is drained before the wait for the exit, as a child that writes more than the pipe
    // holds would block and never finish.
    for (;;) {
        pollfd ready{pipeFds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeFds[0]);
    // A process that is still running one second after the reading stopped is killed, and the
    // result is -1.
    return waitFor(pid, 1s);
}
