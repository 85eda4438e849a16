// The one-shot rule of the browser sign-in: the waiting call is resumed exactly once, by the first result.
#include "backend/await_task.h"
#include "backend/backend_error.h"
#include "backend/failure_of.h"
#include "controller/browser_login.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shows nothing; the test delivers the results.
class SilentBrowser : public BrowserLogin {
public:
    // What present reports: false plays a page that could not be shown.
    bool opens = true;
    // Counts dismissals, so a test can tell one from several.
    int dismissed = 0;

protected:
    bool present(const QUrl&) override { return opens; }
    void dismiss() override { ++dismissed; }
};

const QUrl authorize("https://vault.norv.example/auth/v1/authorize");
const QUrl callback("norvvault://auth/callback?code=first");

class BrowserLoginTest : public testing::Test, private WithApplication {
protected:
    // Delivers `result` once the event loop runs, that is while authenticate waits.
    void later(BrowserLogin::Result result)
    {
        // Calling finish directly would come before authenticate waits, and the result would be
        // dropped. With the browser as context object, Qt discards the call if the browser is
        // gone.
        QTimer::singleShot(0, &browser, [this, result] { browser.finish(result); });
    }

    SilentBrowser browser;
};

TEST_F(BrowserLoginTest, FirstResultWinsAndLaterOnesAreIgnored)
{
    // All three are queued before the wait begins and run in this order.
    later(callback);
    later(QUrl("norvvault://auth/callback?code=second"));
    later(std::make_exception_ptr(BackendError::invalidResponse()));
    EXPECT_EQ(await(browser.authenticate(authorize)), callback);
    // Delivers whatever is still queued after the first result, so the late ones really meet a
    // browser that no longer waits.
    QCoreApplication::processEvents();
    EXPECT_FALSE(browser.isWaiting());
    EXPECT_EQ(browser.dismissed, 1);
}

TEST_F(BrowserLoginTest, ResultWithoutAWaitingSignInIsDropped)
{
    // This result must not be kept for the next sign-in, or authenticate would return the stray
    // code instead of the callback.
    browser.finish(QUrl("norvvault://auth/callback?code=stray"));
    later(callback);
    EXPECT_EQ(await(browser.authenticate(authorize)), callback);
}

TEST_F(BrowserLoginTest, ErrorsReachTheWaitingCall)
{
    later(std::make_exception_ptr(BackendError::invalidResponse()));
    EXPECT_EQ(failureOf<BackendError>(browser.authenticate(authorize)), BackendError::invalidResponse());

    // A second sign-in on the same object also shows that a failed one leaves it usable.
    QTimer::singleShot(0, &browser, [this] { browser.cancel(); });
    EXPECT_THROW(await(browser.authenticate(authorize)), BrowserLogin::Cancelled);
}

TEST_F(BrowserLoginTest, PageThatCannotBeShownIsAConfigurationError)
{
    // No result is queued here, so authenticate has to fail by itself instead of waiting for one.
    browser.opens = false;
    EXPECT_EQ(failureOf<BackendError>(browser.authenticate(authorize)), BackendError::configuration());
    EXPECT_FALSE(browser.isWaiting());
}

TEST_F(BrowserLoginTest, WaitingIsPublished)
{
    int changes = 0;
    QObject::connect(&browser, &BrowserLogin::waitingChanged, [&] { ++changes; });
    QTimer::singleShot(0, &browser, [&] {
        EXPECT_TRUE(browser.isWaiting());
        browser.finish(callback);
    });
    await(browser.authenticate(authorize));
    // One change when the wait starts and one when it ends.
    EXPECT_EQ(changes, 2);
}

} // namespace
