// The session store against a stand-in Secret Service that answers late or never (see
// run_with_secret_service_stand_in.sh): every call reports within its limit, the store stays usable, and
// once the late answers are in, the item holds what the calls reported.
#include "await_task.h"
#include "backend/backend.h"
#include "backend/backend_error.h"
#include "backend/oauth_request.h"
#include "backend/session_keychain.h"
#include "dev_server.h"
#include "failure_of.h"
#include "test_clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds limit = 1s;
// Well after the limit, so that no timer of the store is near; the late answer comes then.
constexpr double lateAnswer = 2.0;
// Once the late answer came and whatever it set off has run.
constexpr auto settled = 2500ms;

// Lets the event loop run, so that late answers arrive and are dealt with.
void runEventsFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

class StandInSecretService : public testing::Test, private WithApplication {
protected:
    StandInSecretService() { control("Forget"); }

    // Calls of `method` are answered after their limit (as after a person answered a prompt), until
    // answerAtOnce().
    void answerLate(const QString& method, double seconds = lateAnswer)
    {
        control("SetReply", method, seconds);
    }
    // Calls of `method` are held unanswered until answerHeld().
    void holdUnanswered(const QString& method) { control("SetReply", method, -1.0); }
    void answerHeld() { control("AnswerHeld"); }
    void answerAtOnce(const QString& method) { control("SetReply", method, 0.0); }

    // What the next start of the program reads.
    std::optional<QByteArray> storedAtNextStart()
    {
        SessionKeychain fresh(5s);
        return await(fresh.read());
    }

    SessionKeychain keychain{limit};

    unsigned calls(const QString& method) { return control("Calls", method).arguments().value(0).toUInt(); }

private:
    template <typename... Arguments> QDBusMessage control(const QString& method, Arguments... arguments)
    {
        // A plain message rather than a QDBusInterface, whose introspected meta-object Qt keeps until exit.
        QDBusMessage call = QDBusMessage::createMethodCall(
            "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.DBus.Mock", method);
        call.setArguments({QVariant::fromValue(arguments)...});
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }
};

struct Unanswered {
    const char* method;
    const char* call;
    std::function<QCoro::Task<>(SessionKeychain&)> run;
};

void PrintTo(const Unanswered& unanswered, std::ostream* out)
{
    *out << unanswered.call << " with " << unanswered.method << " unanswered";
}

class UnansweredCall : public StandInSecretService, public testing::WithParamInterface<Unanswered> {};

TEST_P(UnansweredCall, EndsAsAKeychainErrorInTimeAndTheStoreStaysUsable)
{
    await(keychain.save("stored"));
    holdUnanswered(GetParam().method);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(failureOf<BackendError>(GetParam().run(keychain)), BackendError::keychain());
    EXPECT_LT(elapsed.elapsed(), std::chrono::milliseconds(limit + 2s).count());
    // The keychain runs one call at a time: the next waits behind the one held, and ends in time too.
    EXPECT_EQ(failureOf<BackendError>(keychain.read()), BackendError::keychain());

    answerAtOnce(GetParam().method);
    answerHeld();
    runEventsFor(settled);
    EXPECT_EQ(await(keychain.read()), QByteArray("stored"));
    await(keychain.save("saved after"));
    EXPECT_EQ(storedAtNextStart(), QByteArray("saved after"));
}

INSTANTIATE_TEST_SUITE_P(
    SessionKeychain, UnansweredCall,
    testing::Values(
        Unanswered{"SearchItems", "read", [](SessionKeychain& k) -> QCoro::Task<> { co_await k.read(); }},
        Unanswered{"GetSecrets", "read", [](SessionKeychain& k) -> QCoro::Task<> { co_await k.read(); }},
        Unanswered{"CreateItem", "save", [](SessionKeychain& k) { return k.save("unanswered"); }},
        Unanswered{"SearchItems", "remove", [](SessionKeychain& k) { return k.remove(); }},
        Unanswered{"Delete", "remove", [](SessionKeychain& k) { return k.remove(); }}));

TEST_F(StandInSecretService, ALateSaveIsUndone)
{
    await(keychain.remove());
    answerLate("CreateItem");
    EXPECT_EQ(failureOf<BackendError>(keychain.save("reported as failed")), BackendError::keychain());
    answerAtOnce("CreateItem");
    runEventsFor(settled);
    EXPECT_EQ(storedAtNextStart(), std::nullopt);
}

TEST_F(StandInSecretService, ALateSaveOverAStoredRecordPutsItBack)
{
    await(keychain.save("stored"));
    answerLate("CreateItem");
    EXPECT_EQ(failureOf<BackendError>(keychain.save("reported as failed")), BackendError::keychain());
    answerAtOnce("CreateItem");
    runEventsFor(settled);
    EXPECT_EQ(storedAtNextStart(), QByteArray("stored"));
    EXPECT_EQ(await(keychain.read()), QByteArray("stored"));
}

TEST_F(StandInSecretService, ALateSaveBeforeAnyCallSucceededLeavesNoRecord)
{
    answerLate("CreateItem");
    EXPECT_EQ(failureOf<BackendError>(keychain.save("reported as failed")), BackendError::keychain());
    answerAtOnce("CreateItem");
    runEventsFor(settled);
    EXPECT_EQ(storedAtNextStart(), std::nullopt);
}

TEST_F(StandInSecretService, ALateDeletionIsUndone)
{
    await(keychain.save("stored"));
    answerLate("Delete");
    EXPECT_EQ(failureOf<BackendError>(keychain.remove()), BackendError::keychain());
    answerAtOnce("Delete");
    runEventsFor(settled);
    EXPECT_EQ(storedAtNextStart(), QByteArray("stored"));
}

TEST_F(StandInSecretService, ALateReadChangesNothing)
{
    await(keychain.save("stored"));
    answerLate("GetSecrets");
    EXPECT_EQ(failureOf<BackendError>(keychain.read()), BackendError::keychain());
    answerAtOnce("GetSecrets");
    runEventsFor(settled);
    EXPECT_EQ(await(keychain.read()), QByteArray("stored"));
}

TEST_F(StandInSecretService, ASaveMadeWhileAnEarlierOneWasLateStays)
{
    await(keychain.remove());
    // Late, but early enough for the next save to run within its own limit.
    answerLate("CreateItem", 1.4);
    EXPECT_EQ(failureOf<BackendError>(keychain.save("late")), BackendError::keychain());
    answerAtOnce("CreateItem");
    await(keychain.save("newer"));
    runEventsFor(settled);
    EXPECT_EQ(storedAtNextStart(), QByteArray("newer"));
}

TEST_F(StandInSecretService, APutBackThatIsLateItselfIsNotRepeated)
{
    await(keychain.save("stored"));
    answerLate("CreateItem");
    EXPECT_EQ(failureOf<BackendError>(keychain.save("reported as failed")), BackendError::keychain());
    runEventsFor(2 * settled);
    EXPECT_EQ(calls("CreateItem"), 3u);
    EXPECT_EQ(storedAtNextStart(), QByteArray("stored"));
}

// Whole operations: a sign-in or sign-out reported as failed leaves the stored session as it was.
class StandInSecretServiceBackend : public StandInSecretService {
protected:
    std::unique_ptr<Backend> newBackend()
    {
        return std::make_unique<Backend>(
            server.configuration(),
            BackendOptions{.limits = {}, .keychainLimit = limit, .clock = clock.clock()});
    }

    QCoro::Task<> signIn(Backend& backend)
    {
        const OAuthRequest request(server.configuration().url);
        const QString code = OAuthRequest::code(server.signIn(request.url, DevServer::bob));
        return backend.exchange(code, request.verifier);
    }

    DevServer server;
    TestClock clock;
};

TEST_F(StandInSecretServiceBackend, ASignInReportedAsFailedLeavesNoSession)
{
    const auto backend = newBackend();
    EXPECT_FALSE(await(backend->restore()));
    answerLate("CreateItem");
    EXPECT_EQ(failureOf<BackendError>(signIn(*backend)), BackendError::keychain());
    EXPECT_EQ(backend->session(), std::nullopt);
    answerAtOnce("CreateItem");
    runEventsFor(settled);
    EXPECT_EQ(storedAtNextStart(), std::nullopt);
}

TEST_F(StandInSecretServiceBackend, ASignOutReportedAsFailedKeepsTheSession)
{
    const auto backend = newBackend();
    await(signIn(*backend));
    const auto session = backend->session();
    answerLate("Delete");
    EXPECT_EQ(failureOf<BackendError>(backend->signOut()), BackendError::keychain());
    EXPECT_EQ(backend->session(), session);
    answerAtOnce("Delete");
    runEventsFor(settled);
    const auto restarted = newBackend();
    EXPECT_TRUE(await(restarted->restore()));
    EXPECT_EQ(restarted->session(), session);
}

} // namespace
