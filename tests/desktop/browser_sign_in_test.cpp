// The sign-in through a real browser, wired as in the running program: the running instance serves the
// socket and passes callbacks to its SystemBrowserLogin; the browser is the system's Chromium, driven by
// tools/browser/sign-in.mjs, which xdg-open starts as $BROWSER; the callback comes back through a later
// launch of the real program. Runs in a private D-Bus session with a throw-away keyring, against a
// development backend of each test's own.
#include "backend/await_task.h"
#include "backend/backend_error.h"
#include "backend/dev_server.h"
#include "backend/failure_of.h"
#include "backend/oauth_request.h"
#include "backend/session_keychain.h"
#include "controller/fake_clipboard.h"
#include "controller/issue_keys.h"
#include "controller/vault_model.h"
#include "desktop/instance_directory.h"
#include "desktop/single_instance.h"
#include "desktop/system_browser_login.h"
#include "launched_program.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Phase = VaultModel::Phase;

QGuiApplication& guiApplication()
{
    static int argc = 1;
    static char name[] = "browser_sign_in_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

class BrowserSignIn : public testing::Test {
protected:
    explicit BrowserSignIn(std::chrono::milliseconds timeout = SystemBrowserLogin::defaultTimeout)
    {
        await(keychain.remove());
        // A generic desktop of its own, with no handler of web addresses installed: xdg-open takes $BROWSER.
        for (const char* name :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            unsetenv(name);
        }
        for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CONFIG_HOME"}) {
            setenv(name, (scratch.path() / "desktop").c_str(), 1);
        }
        setenv("NORVVAULT_TEST_PROGRAM", NORVVAULT_EXECUTABLE, 1);
        setenv("NORVVAULT_TEST_BROWSER_LOG", browserLog.toLocal8Bit().constData(), 1);
        // The running instance of the program: it takes the callbacks of later launches.
        const auto directory = instanceDirectory();
        instance =
            claimInstance(InstancePaths::in(directory.value_or(QString()), NORVVAULT_APPLICATION_ID), {});

        auto login = std::make_unique<SystemBrowserLogin>(timeout);
        browser = login.get();
        if (instance.first) {
            QObject::connect(&instance.first->server, &InstanceServer::received, browser,
                             [this](const InstanceMessage& message) {
                                 if (message.callback) {
                                     browser->takeCallback(*message.callback);
                                 }
                             });
            instance.first->serve();
        }
        VaultModel::Ports ports;
        ports.backend = std::make_unique<Backend>(server.configuration());
        ports.browser = std::move(login);
        ports.clipboard = std::make_unique<FakeClipboard>();
        ports.selfCheck = [] { return true; };
        model = std::make_unique<VaultModel>(std::move(ports));
    }

    void SetUp() override
    {
        ASSERT_TRUE(instance.first) << "the test must be the running instance";
        await(model->start());
        ASSERT_EQ(model->phase(), Phase::signedOut);
    }

    void TearDown() override
    {
        // Leaves no browser behind.
        if (usesTheBrowser) {
            EXPECT_TRUE(browserSays(QStringLiteral("closed")));
        }
    }

    // The browser that xdg-open starts: the real one answering the identity page, or none at all.
    void browse(const QString& answer)
    {
        usesTheBrowser = true;
        setenv("BROWSER", TEST_BROWSER, 1);
        setenv("NORVVAULT_TEST_ANSWER", answer.toLocal8Bit().constData(), 1);
    }
    void browseNowhere() { setenv("BROWSER", "true", 1); }

    bool browserSays(const QString& line)
    {
        return waitUntil([&] { return browserLogText().split(u'\n').contains(line); }, 60s);
    }
    QString browserLogText()
    {
        QFile log(browserLog);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    std::optional<QByteArray> storedSession() { return await(keychain.read()); }

    // The callback of a sign-in that another party started: its code was issued for another verifier.
    QString foreignCallback()
    {
        return server.signIn(OAuthRequest(server.configuration().url).url, DevServer::alice);
    }

    int launch(const QString& argument)
    {
        LaunchedProgram later(QProcessEnvironment::systemEnvironment(), {argument});
        return later.exitCode();
    }

    QGuiApplication& application = guiApplication();
    DevServer server;
    SessionKeychain keychain;
    TemporaryDirectory scratch;
    QString browserLog = QString::fromStdString((scratch.path() / "browser.log").string());
    InstanceClaim instance;
    SystemBrowserLogin* browser = nullptr;
    std::unique_ptr<VaultModel> model;
    bool usesTheBrowser = false;
};

TEST_F(BrowserSignIn, PickingTheMemberOnTheIdentityPageSignsIn)
{
    browse(QStringLiteral("pick:Alice Member"));
    await(model->login());
    EXPECT_EQ(model->phase(), Phase::locked) << browserLogText().toStdString();
    EXPECT_EQ(model->issue(), QString());
    EXPECT_TRUE(storedSession());
    EXPECT_TRUE(browserSays(QStringLiteral("handed over: exit 0")));
}

TEST_F(BrowserSignIn, CancelOnTheIdentityPageFailsTheSignIn)
{
    browse(QStringLiteral("cancel"));
    await(model->login());
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), IssueKey::signIn);
    EXPECT_FALSE(storedSession());
    EXPECT_TRUE(browserSays(QStringLiteral("handed over: exit 0")));
}

TEST_F(BrowserSignIn, CancelInThePanelEndsTheSignInQuietly)
{
    browse(QStringLiteral("look"));
    auto login = model->login();
    ASSERT_TRUE(browserSays(QStringLiteral("shown: NORV Vault development sign-in")))
        << browserLogText().toStdString();
    model->browser().cancel();
    await(std::move(login));
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), QString());
    EXPECT_FALSE(model->busy());
}

TEST_F(BrowserSignIn, InjectedCallbackWithACodeForAnotherVerifierDoesNotSignIn)
{
    browseNowhere();
    auto login = model->login();
    ASSERT_TRUE(waitUntil([&] { return browser->isWaiting(); }));
    EXPECT_EQ(launch(foreignCallback()), 0);
    await(std::move(login));
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), IssueKey::signIn);
    EXPECT_FALSE(storedSession());
}

TEST_F(BrowserSignIn, CallbackWhileNoSignInWaitsIsDropped)
{
    EXPECT_EQ(launch(foreignCallback()), 0);
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), QString());

    // Nor does it complete the next sign-in.
    browseNowhere();
    auto login = model->login();
    EXPECT_FALSE(waitUntil([&] { return !model->busy(); }, 1s));
    model->browser().cancel();
    await(std::move(login));
    EXPECT_EQ(model->issue(), QString());
    EXPECT_FALSE(storedSession());
}

TEST_F(BrowserSignIn, BrowserThatCannotStartFailsTheSignIn)
{
    // No xdg-open and no browser on the path.
    setenv("PATH", scratch.path().c_str(), 1);
    unsetenv("BROWSER");
    EXPECT_EQ(failureOf<BackendError>(browser->authenticate(server.configuration().url)),
              BackendError::configuration());
    await(model->login());
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), IssueKey::signIn);
}

class SignInWithoutCallback : public BrowserSignIn {
protected:
    SignInWithoutCallback()
        : BrowserSignIn(300ms)
    {
    }
};

TEST_F(SignInWithoutCallback, EndsAsCancelledAfterTheTimeout)
{
    browseNowhere();
    await(model->login());
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), QString());
    EXPECT_FALSE(browser->isWaiting());
}

} // namespace
