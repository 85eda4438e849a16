// Secrets hygiene: a working day on the real backend client with every Qt logging category at debug and
// the development backend logging its requests, then a search of everything the run wrote (its output,
// the home folder with .config, .local and .cache, the temporary folder, the keyring's folder) and of the
// clipboard for every secret the run handled: the master password, the sign-in code, each access and
// refresh token, and every password the vault showed or received. None may appear. Built twice: with a
// stand-in clipboard, and with the desktop's clipboard on a private X server, read by another client.
#include "backend/await_task.h"
#include "backend/dev_server.h"
#include "backend/test_clock.h"
#include "controller/vault_model.h"
#include "fake_clipboard.h"
#ifdef HYGIENE_ON_X11
#include "desktop/system_clipboard.h"

#include <QGuiApplication>
#include <QProcess>
#endif
#include "steady_test_clock.h"
#include "support/temporary_directory.h"
#include "test_browser.h"

#include <QLoggingCategory>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Sends this process's standard output and error to a file until restored.
class CapturedOutput {
public:
    explicit CapturedOutput(const fs::path& file)
        : output_(dup(STDOUT_FILENO))
        , error_(dup(STDERR_FILENO))
    {
        std::fflush(nullptr);
        const int target = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(target, STDOUT_FILENO);
        dup2(target, STDERR_FILENO);
        close(target);
    }
    ~CapturedOutput() { restore(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    void restore()
    {
        if (output_ < 0) {
            return;
        }
        std::fflush(nullptr);
        dup2(output_, STDOUT_FILENO);
        dup2(error_, STDERR_FILENO);
        close(output_);
        close(error_);
        output_ = error_ = -1;
    }

private:
    int output_;
    int error_;
};

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

#ifdef HYGIENE_ON_X11
// The clipboard of the X server, as another program reads it.
class ClipboardUnderTest {
public:
    ClipboardUnderTest()
    {
        static int argc = 1;
        static char name[] = "secrets_hygiene_x11_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
    std::unique_ptr<Clipboard> port() const { return std::make_unique<SystemClipboard>(); }
    std::string text() const
    {
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-o"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000));
        return xclip.readAllStandardOutput().toStdString();
    }
};
#else
class ClipboardUnderTest {
public:
    std::unique_ptr<Clipboard> port()
    {
        auto clipboard = std::make_unique<FakeClipboard>();
        fake_ = clipboard.get();
        return clipboard;
    }
    std::string text() const { return fake_->content ? fake_->content->value.toStdString() : std::string(); }

private:
    FakeClipboard* fake_ = nullptr;
};
#endif

struct Secret {
    std::string kind;
    std::string value;
};

class SecretsHygiene : public testing::Test {
protected:
    void remember(const std::string& kind, const std::string& value)
    {
        if (!value.empty()) {
            secrets.push_back({kind, value});
        }
    }
    void rememberSession(const Backend& backend)
    {
        ASSERT_TRUE(backend.session().has_value());
        remember("access token", backend.session()->access);
        remember("refresh token", backend.session()->refresh);
    }
    void rememberPasswords(const VaultModel& model)
    {
        ASSERT_TRUE(model.contents().has_value());
        for (const VaultEntry& entry : model.contents()->entries()) {
            remember("password of " + entry.content.title, entry.content.password);
            for (const auto& field : entry.content.fields) {
                if (field.secret) {
                    remember(field.name + " of " + entry.content.title, field.value);
                }
            }
        }
    }

    // Every secret found in a file under `root`, as "kind in file", never the secret itself.
    void search(const fs::path& root)
    {
        for (const auto& file : fs::recursive_directory_iterator(root)) {
            if (!file.is_regular_file()) {
                continue;
            }
            const std::string content = contentOf(file.path());
            for (const Secret& secret : secrets) {
                if (content.find(secret.value) != std::string::npos) {
                    findings.insert(secret.kind + " in " + file.path().string());
                }
            }
        }
    }

    std::vector<Secret> secrets;
    std::set<std::string> findings;
};

TEST_F(SecretsHygiene, AWorkingDayLeavesNoSecretInOutputFilesOrClipboard)
{
    // Everything the run may write goes to folders of its own.
    const TemporaryDirectory run;
    const fs::path home = run.path() / "home";
    const fs::path temporary = run.path() / "tmp";
    const fs::path output = run.path() / "output.log";
    const char* keyringData = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(keyringData, nullptr) << "runs inside run_with_keyring.sh";
    const fs::path keyring = keyringData;
    for (const char* folder : {".config", ".cache", ".local/share", ".local/state"}) {
        fs::create_directories(home / folder);
    }
    fs::create_directories(temporary);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    setenv("TMPDIR", temporary.c_str(), 1);
    ClipboardUnderTest clipboard;
    detail::application();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    remember("master password", "alice-demo-password");

    std::string clipboardAfterwards;
    {
        CapturedOutput captured(output);
        DevServer server(DevServer::Requests::logged);
        TestClock wall;
        SteadyTestClock steady;
        VaultModel::Ports ports;
        ports.backend = std::make_unique<Backend>(server.configuration(),
                                                  BackendOptions{.limits = {.idle = 2s, .transfer = 4s},
                                                                 .keychainLimit = 10s,
                                                                 .clock = wall.clock()});
        Backend& backend = *ports.backend;
        auto browser = std::make_unique<TestBrowser>(server);
        TestBrowser& signInPage = *browser;
        signInPage.account = DevServer::alice;
        ports.browser = std::move(browser);
        ports.clipboard = clipboard.port();
        ports.clock = steady.clock();
        ports.selfCheck = [] { return true; };
        VaultModel model(std::move(ports));
        const auto settle = [&] {
            QCoreApplication::processEvents();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model.busy(); }, 30000));
        };

        await(model.start());
        model.open();
        await(model.login());
        ASSERT_EQ(model.phase(), VaultModel::Phase::locked);
        remember("sign-in code", QUrlQuery(signInPage.callback).queryItemValue("code").toStdString());
        rememberSession(backend);

        await(model.unlock(QStringLiteral("alice-demo-password")));
        ASSERT_EQ(model.phase(), VaultModel::Phase::unlocked);
        rememberPasswords(model);
        const auto& entries = model.contents()->entries();
        const auto withPassword = std::find_if(
            entries.begin(), entries.end(), [](const VaultEntry& e) { return !e.content.password.empty(); });
        ASSERT_NE(withPassword, entries.end());
        model.copy(QString::fromStdString(withPassword->content.password), true);
        ASSERT_EQ(clipboard.text(), withPassword->content.password);
        steady.now += VaultModel::clipboardInterval;
        model.tick();
        settle();

        VaultModel::Draft draft;
        draft.title = "Hygiene check";
        draft.username = "checker";
        draft.password = "hy-Created-2026!secret";
        remember("password of the new item", draft.password);
        ASSERT_TRUE(await(model.create(draft)).has_value());

        // An hour later the next revalidation renews the tokens.
        wall.now += 1h;
        steady.now += VaultModel::validationInterval;
        model.tick();
        settle();
        rememberSession(backend);

        model.lock();
        await(model.signOut());
        ASSERT_EQ(model.phase(), VaultModel::Phase::signedOut);
        clipboardAfterwards = clipboard.text();
        // The development backend's data file is looked at while it is still there.
        search(run.path());
    }
    search(run.path());
    search(keyring);

    EXPECT_EQ(findings, std::set<std::string>());
    for (const Secret& secret : secrets) {
        EXPECT_EQ(clipboardAfterwards.find(secret.value), std::string::npos)
            << secret.kind << " on the clipboard";
    }
    EXPECT_GE(secrets.size(), 10u);
    // The search saw a run that logged: the backend's requests and Qt's debug messages.
    const std::string log = contentOf(output);
    EXPECT_NE(log.find("POST /auth/v1/token"), std::string::npos);
    EXPECT_NE(log.find("qt."), std::string::npos);
    if (HasFailure() && findings.empty()) {
        std::cerr << "output of the run:\n" << log;
    }
}

} // namespace
