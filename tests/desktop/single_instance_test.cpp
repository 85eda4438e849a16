/*
 * Tests how launches of the program settle on one running instance and hand their message to it.
 * In many cases the test process itself claims the folder, serves the socket and collects messages
 * in `received`, while real launches run beside it; other cases watch launched programs only.
 * Forked children play raw peers that misbehave or belong to another user. The server in this
 * process answers only while the event loop runs, so tests wait through waitUntil() or exitCode(),
 * and they count on a message being recorded once its sender has ended with 0.
 */
#include "desktop/hand_over.h"
#include "desktop/single_instance.h"
#include "launched_program.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const QString callback =
    QStringLiteral("norvvault://auth/callback?code=0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f");

// This test process plays the running instance; the launches are the real program.
class SingleInstance : public testing::Test {
protected:
    // Bound first, so that the application object exists before a server or a process needs its
    // events.
    QCoreApplication& app = testApplication();
    InstanceFolder folder;
    InstancePaths paths = InstancePaths::in(folder.path(), QStringLiteral(NORVVAULT_APPLICATION_ID));
    // Filled by lambdas connected to the server, so it has to outlive that server. The tests hold
    // the server in a local variable, which goes before the fixture does.
    std::vector<InstanceMessage> received;

    // Claims the folder for this process and serves at once. The caller must keep the result,
    // since the server lives inside it, and must check it for null, which it is when the claim did
    // not make this process the first.
    std::unique_ptr<FirstInstance> becomeFirst()
    {
        auto claim = claimInstance(paths, InstanceMessage{});
        EXPECT_FALSE(claim.handedOver);
        if (claim.first) {
            // Connected before serve(), so that not even the first message is missed.
            QObject::connect(&claim.first->server, &InstanceServer::received,
                             [this](const InstanceMessage& message) { received.push_back(message); });
            EXPECT_TRUE(claim.first->serve());
        }
        return std::move(claim.first);
    }

    // Runs the program to its end. The wait inside exitCode() also keeps this process's server
    // going, without which the launch would get no answer.
    int launch(const QStringList& arguments)
    {
        LaunchedProgram program(folder.environment(), arguments);
        return program.exitCode();
    }
};

TEST_F(SingleInstance, FirstClaimServesAnOwnerOnlySocket)
{
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lock.owner(), std::nullopt) << "the lock is this process's own";
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(paths.socket).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u);
    EXPECT_EQ(status.st_uid, geteuid());
}

TEST_F(SingleInstance, LaterLaunchHandsItsCallbackOverAndEnds)
{
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    // The second argument has no effect on the message.
    EXPECT_EQ(launch({callback, QStringLiteral("ignored")}), 0);
    EXPECT_EQ(received, std::vector{InstanceMessage{callback}});
}

TEST_F(SingleInstance, LaterLaunchWithoutCallbackAsksToShowThePanel)
{
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    // None of these has a callback as its first argument: no argument, some other word, a callback
    // in second place, and an address with a tab, which is no callback text.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("--CHECK-BUNDLE")},
          QStringList{QStringLiteral("other"), callback},
          QStringList{QStringLiteral("norvvault://auth/callback?code=a\tb")}}) {
        received.clear();
        EXPECT_EQ(launch(arguments), 0) << arguments.join(u' ').toStdString();
        EXPECT_EQ(received, std::vector{InstanceMessage{}}) << arguments.join(u' ').toStdString();
    }
}

TEST_F(SingleInstance, LaterLaunchHandsOverWhatLetsTheRunningInstanceTakeTheFocus)
{
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    const QString startupId = QStringLiteral("launcher-2-host-norvvault-0_TIME987654");
    const QString token = QStringLiteral("7f3e2d1c-activation");
    struct Case {
        QString startupId;
        QString token;
        LaunchActivation handedOver;
    };
    for (const Case& given : std::vector<Case>{{startupId, token, {startupId, token}},
                                               {startupId, {}, {startupId, {}}},
                                               {{}, token, {{}, token}},
                                               // What cannot be one is left out.
                                               {QStringLiteral("a b"), QString(257, u't'), {}}}) {
        QProcessEnvironment environment = folder.environment();
        for (const auto& [name, value] : {std::pair{QStringLiteral("DESKTOP_STARTUP_ID"), given.startupId},
                                          std::pair{QStringLiteral("XDG_ACTIVATION_TOKEN"), given.token}}) {
            // A null string means "not set" in this table. The variable has to be removed then,
            // because folder.environment() starts from the environment of this process, which may
            // have it.
            if (value.isNull()) {
                environment.remove(name);
            } else {
                environment.insert(name, value);
            }
        }
        // Each pair goes out twice, with a plain request to show the panel and with a callback.
        for (const std::optional<QString>& url : {std::optional<QString>(), std::optional(callback)}) {
            received.clear();
            LaunchedProgram program(environment, url ? QStringList{*url} : QStringList{});
            EXPECT_EQ(program.exitCode(), 0);
            EXPECT_EQ(received, std::vector{(InstanceMessage{url, given.handedOver})})
                << given.startupId.toStdString() << " " << given.token.toStdString();
        }
    }
}

TEST_F(SingleInstance, SocketLeftByACrashedInstanceIsReplaced)
{
    {
        LaunchedProgram crashed(folder.environment(), {});
        // Once this line is printed the program has its socket, and the kill that follows gives it
        // no chance to remove the file.
        ASSERT_TRUE(crashed.waitForLine(ProgramSays::showPanel));
        crashed.kill();
    }
    ASSERT_TRUE(QFileInfo::exists(paths.socket)) << "a killed instance leaves its socket behind";

    // The claim must succeed in spite of the leftover file, and later launches must reach the new
    // server and not the dead one.
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    EXPECT_EQ(launch({callback}), 0);
    EXPECT_EQ(received, std::vector{InstanceMessage{callback}});
}

TEST_F(SingleInstance, SocketFileWithNobodyBehindIsReplaced)
{
    // Makes the socket file without running the program: bind() creates it, and close() leaves it
    // in place with no listener.
    const int orphan = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(paths.socket);
    // The structure was zeroed, so the bytes after the copied path end it.
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(bind(orphan, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(orphan);

    LaunchedProgram program(folder.environment(), {});
    EXPECT_TRUE(program.waitForLine(ProgramSays::showPanel));
    EXPECT_EQ(launch({}), 0);
    // Once for its own launch and once for the launch that handed over to it.
    EXPECT_TRUE(program.waitForLine(ProgramSays::showPanel, 2));
}

TEST_F(SingleInstance, OfLaunchesInTheSameInstantExactlyOneRuns)
{
    for (int round = 0; round < 3; ++round) {
        // A new folder for each round, so that no lock or socket of the round before plays a part.
        InstanceFolder roundFolder;
        std::vector<std::unique_ptr<LaunchedProgram>> launches;
        for (int i = 0; i < 4; ++i) {
            launches.push_back(std::make_unique<LaunchedProgram>(roundFolder.environment(), QStringList{}));
        }
        // Of the four launches, three have to end on their own by handing over.
        ASSERT_TRUE(waitUntil([&] {
            return std::ranges::count_if(launches, [](const auto& l) { return l->isRunning(); }) <= 1;
        }));
        LaunchedProgram* first = nullptr;
        for (const auto& program : launches) {
            if (program->isRunning()) {
                first = program.get();
            } else {
                EXPECT_EQ(program->exitCode(), 0);
            }
        }
        // The wait above is also satisfied when no program is left, so that one still runs is
        // checked apart.
        ASSERT_NE(first, nullptr);
        // Its own presentation and one for each of the three others make 4 lines.
        EXPECT_TRUE(first->waitForLine(ProgramSays::showPanel, 4))
            << first->lines().join(u'\n').toStdString();
        EXPECT_EQ(first->lines().first(), ProgramSays::showPanel);
    }
}

TEST_F(SingleInstance, LaunchLooksOnlyOnceTheFirstServesItsSocket)
{
    // This process is a first instance caught between taking the instance lock and serving its socket.
    const auto claim = claimInstance(paths, InstanceMessage{});
    ASSERT_TRUE(claim.first);
    FirstInstance& first = *claim.first;
    // becomeFirst() would serve at once, so the claim and this connection are made by hand and
    // serve() is held back.
    QObject::connect(&first.server, &InstanceServer::received,
                     [this](const InstanceMessage& message) { received.push_back(message); });

    LaunchedProgram later(folder.environment(), {callback});
    // Half a second later the launch is still waiting for the socket, and it has not ended.
    EXPECT_FALSE(waitUntil([&] { return !later.isRunning(); }, 500ms));
    ASSERT_TRUE(first.serve());

    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_EQ(received, std::vector{InstanceMessage{callback}});
}

TEST_F(SingleInstance, LaunchBesideAnUnreachableInstanceRunsOnItsOwn)
{
    LaunchedProgram first(folder.environment(), {});
    ASSERT_TRUE(first.waitForLine(ProgramSays::showPanel));
    // The first program goes on running, but without the socket file no later launch can connect
    // to it.
    QFile::remove(paths.socket);

    LaunchedProgram second(folder.environment(), {});
    EXPECT_TRUE(second.waitForLine(ProgramSays::showPanel));
    EXPECT_TRUE(second.isRunning());
}

// A raw client or server in a child process, as user `uid`.
class Child {
public:
    // Connects to `path`, writes `line` and exits with 0 only when the answer is "ok".
    static Child client(const QString& path, uid_t uid, const QByteArray& line = "show\n");
    // Serves one connection at `path` (which it makes reachable for everybody) and answers "ok".
    static Child server(const QString& path, uid_t uid);

    ~Child()
    {
        // A moved-from or already reaped child has no id left. Any other may still be waiting in
        // accept() or poll(), so it is killed, and reaped to leave no zombie.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Takes the process over, so that only one object kills and reaps it.
    Child(Child&& other) noexcept
        : pid_(std::exchange(other.pid_, -1))
    {
    }

    // Polls with WNOHANG inside waitUntil(), because a blocking waitpid() would stop the very
    // server in this process that the child is waiting for. Gives -1 on timeout, on death by a
    // signal and on a second call after the child was reaped.
    int exitCode()
    {
        if (pid_ <= 0) {
            return -1;
        }
        int status = 0;
        const bool ended = waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        // The system may give a reaped id to a new process, so it is forgotten here; after a
        // timeout it is kept for the destructor to kill.
        pid_ = ended ? -1 : pid_;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    explicit Child(pid_t pid)
        : pid_(pid)
    {
    }

    // Only async-signal-safe calls run in the child of this multi-threaded test.
    static Child run(const QString& path, uid_t uid, bool serve, const QByteArray& line = {})
    {
        // The address is prepared before fork(), because encoding the path allocates memory, which
        // the child must not do.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), name.size());
        const pid_t pid = fork();
        if (pid != 0) {
            return Child(pid);
        }
        // The group comes first: after setuid() from root to another user, setgid() would be
        // denied. The exit codes tell the stages apart: 3 for the identity, 4 and 6 for the
        // server, 5 for a failed connect, 1 for a connection without the expected answer.
        if (setgid(uid) != 0 || setuid(uid) != 0) {
            _exit(3);
        }
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (serve) {
            if (bind(fd, generic, sizeof address) != 0 || chmod(address.sun_path, 0777) != 0 ||
                listen(fd, 1) != 0) {
                _exit(4);
            }
            // From here on fd is the accepted connection and no longer the listening socket.
            fd = accept(fd, nullptr, nullptr);
        } else if (connect(fd, generic, sizeof address) != 0) {
            _exit(5);
        }
        char buffer[16];
        // The 5 s given to poll() are shorter than the 10 s of exitCode(), so a silent peer shows
        // as an exit code and not as a timeout.
        pollfd ready{fd, POLLIN, 0};
        if (serve) {
            if (poll(&ready, 1, 5000) == 1 && read(fd, buffer, sizeof buffer) > 0 &&
                write(fd, "ok\n", 3) == 3) {
                _exit(0);
            }
            _exit(6);
        }
        // A refusing server may have hung up already: that must not end the child by SIGPIPE.
        send(fd, line.constData(), line.size(), MSG_NOSIGNAL);
        // A hang-up wakes poll() as well, but read() then gives no 3 bytes, so it counts as no
        // answer.
        const bool answered = poll(&ready, 1, 5000) == 1 && read(fd, buffer, 3) == 3;
        _exit(answered && std::memcmp(buffer, "ok\n", 3) == 0 ? 0 : 1);
    }

    pid_t pid_;
};

Child Child::client(const QString& path, uid_t uid, const QByteArray& line)
{
    return run(path, uid, false, line);
}

Child Child::server(const QString& path, uid_t uid)
{
    return run(path, uid, true);
}

TEST_F(SingleInstance, PeerThatDoesNotSendOneWellFormedLineGetsNoAnswer)
{
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    // The x's alone fill maxSize, so the text around them takes the line past the limit.
    const QByteArray oversized = "callback norvvault:" + QByteArray(InstanceMessage::maxSize, 'x') + "\n";
    for (const QByteArray& line :
         {QByteArray("open\n"), QByteArray("show\nshow\n"), QByteArray("show"), oversized, QByteArray()}) {
        // 1 means connected but not answered with "ok"; a failed connect would give 5.
        EXPECT_EQ(Child::client(paths.socket, geteuid(), line).exitCode(), 1) << line.left(40).toStdString();
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Child::client(paths.socket, geteuid()).exitCode(), 0) << "the server still serves";
    EXPECT_EQ(received, std::vector{InstanceMessage{}});
}

class OtherUser : public SingleInstance {
protected:
    static constexpr uid_t nobody = 65534;

    void SetUp() override
    {
        // A skip in SetUp() also keeps the test body from running.
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to act as another user";
        }
        // Let the other user reach the folder, which is owner-only otherwise.
        chmod(QFile::encodeName(folder.path()).constData(), 0777);
    }
};

TEST_F(OtherUser, ConnectionOfAnotherUserIsRefused)
{
    const auto first = becomeFirst();
    ASSERT_TRUE(first);
    // Opens the socket to everybody, so that the connection passes the file permissions and the
    // server has to refuse it for the peer's user. Exit code 1 below, not 5, shows that the
    // connection was made.
    chmod(QFile::encodeName(paths.socket).constData(), 0777);

    EXPECT_EQ(Child::client(paths.socket, nobody).exitCode(), 1);
    EXPECT_TRUE(received.empty());

    // The same server goes on answering its own user.
    EXPECT_EQ(Child::client(paths.socket, geteuid()).exitCode(), 0);
    EXPECT_EQ(received, std::vector{InstanceMessage{}});
}

TEST_F(OtherUser, NoHandoverToAnInstanceOfAnotherUser)
{
    // This server answers "ok" to whatever it reads, so handOver() cannot go by the answer alone.
    Child impostor = Child::server(paths.socket, nobody);
    // The child runs at its own pace, so the test waits until its bind() has made the file.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(paths.socket); }));
    EXPECT_FALSE(handOver(paths.socket, InstanceMessage{callback}));
}

} // namespace
