// How the controller meets failures: each ends in the phase and the issue the user must see, and leaves
// nothing half done.
#include "backend/backend_session.h"
#include "backend/oauth_request.h"
#include "backend/session_keychain.h"
#include "controller/issue_keys.h"
#include "records/vault_state.h"
#include "support/key_records.h"
#include "support/large_vault.h"
#include "vault_model_fixture.h"

#include <QTimer>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono_literals;
using Phase = VaultModel::Phase;

// A fault rule that answers the request with `body` and status 200.
QByteArray replyWith(const nlohmann::json& body)
{
    // The body is dumped to text first, because the rule carries it as a string inside its own
    // JSON.
    return QByteArray::fromStdString(
        nlohmann::json{{"action", "status"}, {"status", 200}, {"body", body.dump()}}.dump());
}

const QByteArray serverError = R"({"action":"status","status":500})";
const QByteArray forbidden = R"({"action":"status","status":403})";
const QByteArray unauthorized = R"({"action":"status","status":401})";
const QString vaultStatePath = QStringLiteral("/rest/v1/rpc/vault_state");

class Failures : public VaultModelTest {
protected:
    // Asks the development server directly with the current access token. Tests change this
    // genuine state in one place and send it back as a fault. It needs a signed-in backend, since
    // the session is dereferenced.
    nlohmann::json currentState()
    {
        return nlohmann::json::parse(
            server.rpc("vault_state", "{}", QString::fromStdString(backend->session()->access))
                .toStdString());
    }

    // Lets the revalidation of an open vault come due and run.
    void revalidate()
    {
        // The order counts: tick compares the moved clock with the deadline and starts the
        // refresh, and settle lets it finish.
        steady.now += VaultModel::validationInterval;
        model->tick();
        settle();
    }
};

// --- start-up ---

TEST_F(Failures, StartWithoutConfigurationIsUnavailableAndNothingElseRuns)
{
    // A model built without configuration.
    model = newModel(false);
    await(model->start());
    EXPECT_EQ(model->phase(), Phase::unavailable);
    EXPECT_EQ(model->issue(), IssueKey::configuration);

    // Every action is tried after start failed. None may leave the unavailable phase, and the
    // empty address shows that no page was opened.
    model->open();
    await(model->login());
    await(model->unlock(alicePassword));
    await(model->signOut());
    EXPECT_EQ(model->phase(), Phase::unavailable);
    EXPECT_EQ(browser->opened, QUrl());
}

TEST_F(Failures, FailedSelfCheckIsUnavailableWithoutReadingTheKeychain)
{
    // Reading this record would give the keychain issue, as the next test shows. Getting the
    // crypto issue instead proves that the self-check ended the start first.
    await(keychain.save("not a session record"));
    model = newModel(true, false);
    await(model->start());
    EXPECT_EQ(model->phase(), Phase::unavailable);
    EXPECT_EQ(model->issue(), IssueKey::crypto);
}

TEST_F(Failures, UnreadableStoredSessionIsAKeychainFailure)
{
    // Text that is no session record must not be treated as having no session, which would lead to
    // the sign-in screen.
    await(keychain.save("not a session record"));
    await(model->start());
    EXPECT_EQ(model->phase(), Phase::unavailable);
    EXPECT_EQ(model->issue(), IssueKey::keychain);
}

TEST_F(Failures, StoredSessionStartsLocked)
{
    // The sign-in leaves its session in the keychain. The new model finds it there and goes
    // straight to locked, without the browser.
    signedIn();
    model = newModel();
    await(model->start());
    EXPECT_EQ(model->phase(), Phase::locked);
}

// --- sign-in ---

struct SignInCase {
    const char* name;
    TestBrowser::Answer answer;
    QString account;
    Phase phase;
    QString issue;
    // Whether a session is in the keychain afterwards. It can be true next to an issue, because
    // signing in and being allowed to read the vault are separate steps.
    bool stored;
};

class SignIn : public Failures, public testing::WithParamInterface<SignInCase> {};

TEST_P(SignIn, EndsInItsPhaseWithItsIssue)
{
    const SignInCase& expected = GetParam();
    // Must be set before signedIn, which runs the login that uses it.
    browser->answer = expected.answer;
    signedIn(expected.account);
    EXPECT_EQ(model->phase(), expected.phase);
    EXPECT_EQ(model->issue(), expected.issue);
    EXPECT_EQ(storedSession().has_value(), expected.stored);
    EXPECT_FALSE(model->busy());
    EXPECT_FALSE(browser->isWaiting());
}

// Accounts without access keep their session and end locked with an issue. Cancelling on the
// identity page counts as a failed sign-in, while a cancel by the user returns to the start
// without any issue.
INSTANTIATE_TEST_SUITE_P(
    Answers, SignIn,
    testing::Values(
        SignInCase{"Member", TestBrowser::Answer::pickAccount, DevServer::alice, Phase::locked, {}, true},
        SignInCase{
            "WithoutKeyRecord", TestBrowser::Answer::pickAccount, DevServer::erin, Phase::setup, {}, true},
        SignInCase{"DisabledProfile", TestBrowser::Answer::pickAccount, DevServer::carol, Phase::locked,
                   IssueKey::access, true},
        SignInCase{"OtherTenant", TestBrowser::Answer::pickAccount, DevServer::dave, Phase::locked,
                   IssueKey::access, true},
        SignInCase{"WithoutReadPermission", TestBrowser::Answer::pickAccount, DevServer::grace, Phase::locked,
                   IssueKey::access, true},
        SignInCase{"CancelledOnTheIdentityPage", TestBrowser::Answer::cancelOnPage, DevServer::alice,
                   Phase::signedOut, IssueKey::signIn, false},
        SignInCase{"CancelledByTheUser",
                   TestBrowser::Answer::userCancels,
                   DevServer::alice,
                   Phase::signedOut,
                   {},
                   false},
        SignInCase{"BrowserCannotOpen", TestBrowser::Answer::cannotOpen, DevServer::alice, Phase::signedOut,
                   IssueKey::signIn, false}),
    [](const testing::TestParamInfo<SignInCase>& info) { return info.param.name; });

TEST_F(Failures, CallbackOfAnotherSignInDoesNotExchange)
{
    // The code was issued for another verifier, so it cannot be exchanged here.
    const QString foreign = server.signIn(OAuthRequest(server.configuration().url).url, DevServer::alice);
    // The browser gives no answer of its own, so the test can deliver the foreign callback.
    browser->answer = TestBrowser::Answer::stayOpen;
    await(model->start());
    // Runs once login waits; a result delivered earlier would be dropped.
    QTimer::singleShot(0, browser, [&] { browser->finish(QUrl(foreign)); });
    await(model->login());
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), IssueKey::signIn);
    EXPECT_EQ(storedSession(), std::nullopt);
}

TEST_F(Failures, LoginOutsideSignedOutOrWhileBusyDoesNothing)
{
    signedIn();
    // A marker: a login that really ran would change the issue or open a page. The address is
    // cleared because signing in has already set it.
    model->setIssue("error.network");
    browser->opened.clear();
    await(model->login());
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->issue(), "error.network");
    EXPECT_TRUE(browser->opened.isEmpty());
}

// --- unlock ---

TEST_F(Failures, WrongPasswordStaysLocked)
{
    signedIn();
    await(model->unlock("not-the-password"));
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->issue(), IssueKey::unlock);
    // A failed unlock leaves no contents behind, not even partly opened ones.
    EXPECT_EQ(model->contents(), std::nullopt);
}

// A read of the vault that fails: the request that fails, how, and what the user then sees.
struct ReadFailure {
    const char* name;
    QString path;
    QByteArray fault;
    Phase phase;
    QString issue;
};

// Shared by the unlock and refresh tests, since a failed read must end the same way in both. A 401
// from the state call alone counts as a network failure and keeps the session. Only a 401 from the
// user endpoint means that the session was rejected and signs out.
const auto readFailures = testing::Values(
    ReadFailure{"ServerError", vaultStatePath, serverError, Phase::locked, IssueKey::network},
    ReadFailure{"Forbidden", vaultStatePath, forbidden, Phase::locked, IssueKey::access},
    ReadFailure{"StateUnauthorized", vaultStatePath, unauthorized, Phase::locked, IssueKey::network},
    ReadFailure{"SessionRejected", "/auth/v1/user", unauthorized, Phase::signedOut, IssueKey::session});

std::string readFailureName(const testing::TestParamInfo<ReadFailure>& info)
{
    return info.param.name;
}

class UnlockRead : public Failures, public testing::WithParamInterface<ReadFailure> {};

TEST_P(UnlockRead, FailureOfTheVaultReadIsShown)
{
    signedIn();
    steady.now += VaultModel::validationInterval; // the sign-in's read is too old to serve the unlock
    // The rule is set after signedIn, whose own read would otherwise use it up.
    server.fault(GetParam().path, GetParam().fault);
    await(model->unlock(alicePassword));
    EXPECT_EQ(model->phase(), GetParam().phase);
    EXPECT_EQ(model->issue(), GetParam().issue);
    EXPECT_FALSE(model->busy());
}

INSTANTIATE_TEST_SUITE_P(Replies, UnlockRead, readFailures, readFailureName);

// The state read at sign-in serves an unlock while it is younger than an open vault's may be.
struct SignInAge {
    const char* name;
    // Time that passes between the sign-in and the unlock.
    std::chrono::seconds age;
    bool unlockReads;
};

class UnlockAfterSignIn : public Failures, public testing::WithParamInterface<SignInAge> {};

TEST_P(UnlockAfterSignIn, ReadsTheVaultOnlyOnceTheSignInsReadIsThirtySecondsOld)
{
    signedIn();
    steady.now += GetParam().age;
    model->tick();
    // The fault serves as a detector. If unlock reads the vault it fails with the network issue;
    // if it uses the state from the sign-in, the fault is never met and the vault opens.
    server.fault(vaultStatePath, serverError);
    await(model->unlock(alicePassword));
    if (GetParam().unlockReads) {
        EXPECT_EQ(model->phase(), Phase::locked);
        EXPECT_EQ(model->issue(), IssueKey::network);
    } else {
        EXPECT_EQ(model->phase(), Phase::unlocked);
        EXPECT_EQ(titles().size(), 6u);
    }
}

// The limit itself counts as too old: 29 seconds need no read, 30 seconds do.
INSTANTIATE_TEST_SUITE_P(Ages, UnlockAfterSignIn,
                         testing::Values(SignInAge{"RightAway", 0s, false}, SignInAge{"At29Seconds", 29s, false},
                                         SignInAge{"At30Seconds", 30s, true}),
                         [](const testing::TestParamInfo<SignInAge>& info) { return info.param.name; });

TEST_F(Failures, VaultOpenedFromTheSignInsReadIsReadAgainThirtySecondsAfterIt)
{
    signedIn();
    // The age counts from the sign-in's read, not from the unlock. At 20 + 10 = 30 seconds a read
    // is due, although the vault has been open for only 10. Counted from the unlock, it would be
    // due at 50 and the fault would not be met yet.
    steady.now += 20s;
    await(model->unlock(alicePassword));
    ASSERT_EQ(model->phase(), Phase::unlocked);
    server.fault(vaultStatePath, serverError);
    steady.now += 10s;
    model->tick();
    settle();
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->issue(), IssueKey::network);
}

// A backend whose certificate no trusted authority signed: nothing can be read from it.
class UntrustedBackend : public VaultModelTest {
protected:
    // The fixture's server gets a certificate that it signed itself.
    UntrustedBackend()
        : VaultModelTest(selfSignedCertificate())
    {
    }
};

TEST_F(UntrustedBackend, ReadOnAStoredSessionIsANetworkFailure)
{
    // No sign-in is possible against this server, so a session is written to the keychain by hand.
    // It has to be there before the new model starts.
    await(keychain.save(BackendSession{"access", "refresh", wall.now + 1h}.record()));
    model = newModel();
    await(model->start());
    ASSERT_EQ(model->phase(), Phase::locked);
    model->open();
    await(model->unlock(alicePassword));
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->issue(), IssueKey::network);
    // A backend that cannot be reached says nothing about the session, so it is kept for a later
    // try.
    EXPECT_TRUE(storedSession().has_value());
}

TEST_F(Failures, UnlockOfAStateWithoutKeyRecordLeadsToSetup)
{
    signedIn();
    steady.now += VaultModel::validationInterval; // the sign-in's read is too old to serve the unlock
    nlohmann::json state = currentState();
    // Without a key record there is nothing the password could open, so the user is sent to set-up
    // instead of being told that the password is wrong.
    state.erase("me");
    server.fault(vaultStatePath, replyWith(state));
    await(model->unlock(alicePassword));
    EXPECT_EQ(model->phase(), Phase::setup);
}

TEST_F(Failures, ClosingThePanelDuringUnlockKeepsItLocked)
{
    signedIn();
    // The unlock runs up to its first wait, so close arrives while it is under way. Awaiting the
    // task afterwards lets it finish with the panel already hidden.
    QCoro::Task<> unlocking = model->unlock(alicePassword);
    model->close();
    await(std::move(unlocking));
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->contents(), std::nullopt);
    EXPECT_FALSE(model->busy());
    EXPECT_TRUE(model->issue().isEmpty());

    // Nothing of that unlock was kept: opening again shows the locked vault, which unlocks normally.
    model->open();
    // Lets anything that open may have started run to its end before the phase is checked.
    settle();
    EXPECT_EQ(model->phase(), Phase::locked);
    await(model->unlock(alicePassword));
    EXPECT_EQ(model->phase(), Phase::unlocked);
}

TEST_F(Failures, UnlockThatCannotRunDoesNothing)
{
    signedIn();
    // The marker must survive both calls, an empty password with the panel open and a right
    // password with it hidden. An unlock that ran would replace or clear it.
    model->setIssue("error.network");
    await(model->unlock(""));
    model->close();
    await(model->unlock(alicePassword));
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->issue(), "error.network");
}

// An unlock goes by the key record the backend has now, whether the model read one before (locked after an
// unlock) or not (started again on the stored session): a member whose master password was changed on
// another device unlocks with the new one only.
struct UnlockAfter {
    const char* name;
    // True for a new model on the stored session, false for the same model locked and unlocked
    // again.
    bool restarted;
    // True when the backend answers with a key record made for another password.
    bool recordReplaced;
    QString password;
    Phase phase;
    QString issue;
};

class UnlockAgain : public Failures, public testing::WithParamInterface<UnlockAfter> {};

TEST_P(UnlockAgain, GoesByTheKeyRecordReadNow)
{
    unlocked();
    model->lock();
    if (GetParam().restarted) {
        model = newModel();
        await(model->start());
        model->open();
    }
    if (GetParam().recordReplaced) {
        // Goes through the typed state so that the key record can be replaced as a whole.
        VaultState state = VaultState::fromJson(currentState().dump());
        // New keys for the same user id, protected by the new password.
        state.me = makeTestUser(state.userId, "renewed-password").keys;
        // The pins were saved under the old keys, so the changed state goes out without them.
        state.encryptedPins.reset();
        // The rule is set after the lock or restart, so the unlock below is the read that meets
        // it.
        server.fault(vaultStatePath, replyWith(nlohmann::json::parse(vaultStateJson(state))));
    }
    await(model->unlock(GetParam().password));
    EXPECT_EQ(model->phase(), GetParam().phase);
    EXPECT_EQ(model->issue(), GetParam().issue);
    EXPECT_FALSE(model->busy());
}

// Rows 3 and 4 show that the model does not fall back on the record it read earlier: with the
// replaced record the old password fails and the new one opens the vault.
INSTANTIATE_TEST_SUITE_P(
    Records, UnlockAgain,
    testing::Values(
        UnlockAfter{"LockSameRecordRightPassword", false, false, alicePassword, Phase::unlocked, {}},
        UnlockAfter{"LockSameRecordWrongPassword", false, false, "not-the-password", Phase::locked,
                    IssueKey::unlock},
        UnlockAfter{"LockReplacedRecordOldPassword", false, true, alicePassword, Phase::locked,
                    IssueKey::unlock},
        UnlockAfter{"LockReplacedRecordNewPassword", false, true, "renewed-password", Phase::unlocked, {}},
        UnlockAfter{"RestartRightPassword", true, false, alicePassword, Phase::unlocked, {}},
        UnlockAfter{"RestartWrongPassword", true, false, "not-the-password", Phase::locked, IssueKey::unlock},
        UnlockAfter{"RestartReplacedRecordNewPassword", true, true, "renewed-password", Phase::unlocked, {}}),
    [](const testing::TestParamInfo<UnlockAfter>& info) { return info.param.name; });

// --- refresh of an open vault ---

class RefreshFailure : public Failures, public testing::WithParamInterface<ReadFailure> {};

TEST_P(RefreshFailure, LocksAnOpenVault)
{
    unlocked();
    server.fault(GetParam().path, GetParam().fault);
    // The vault was open and in order, but a refresh that cannot confirm it takes the contents
    // away.
    revalidate();
    EXPECT_EQ(model->phase(), GetParam().phase);
    EXPECT_EQ(model->issue(), GetParam().issue);
    EXPECT_EQ(model->contents(), std::nullopt);
}

TEST_P(RefreshFailure, ChangesNothingOnceThePanelIsClosed)
{
    unlocked();
    server.fault(GetParam().path, GetParam().fault);
    // The steps of revalidate without its settle, which would finish the refresh before the panel
    // can be closed.
    steady.now += VaultModel::validationInterval;
    model->tick();
    QCoreApplication::processEvents(); // the refresh is now waiting for the backend
    // Makes sure the refresh is really under way; otherwise closing would interrupt nothing.
    ASSERT_TRUE(model->busy());
    model->close();
    settle();
    // The late failure belongs to a panel that is gone, so it neither locks the vault nor leaves
    // an issue for the next opening.
    EXPECT_EQ(model->phase(), Phase::unlocked);
    EXPECT_TRUE(model->issue().isEmpty());

    // Reopened, the vault is read again: still unlocked, unless the backend had rejected the session.
    model->open();
    settle();
    // A rejected session is lost in the backend whether the panel is open or not, so reopening
    // signs out. In the other rows the fault has been used up and the second read succeeds.
    if (GetParam().phase == Phase::signedOut) {
        EXPECT_EQ(model->phase(), Phase::signedOut);
    } else {
        EXPECT_EQ(model->phase(), Phase::unlocked);
        EXPECT_EQ(titles().size(), 6u);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, RefreshFailure, readFailures, readFailureName);

TEST_F(Failures, RevokedSessionSignsOutAtTheNextRefresh)
{
    unlocked();
    // Revokes the tokens on the server instead of scripting a reply, so the next refresh meets a
    // genuine rejection.
    server.admin("/admin/v1/users/" + DevServer::alice + "/revoke-tokens");
    revalidate();
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), IssueKey::session);
    EXPECT_EQ(storedSession(), std::nullopt);
}

struct StateChange {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(nlohmann::json& state);
    Phase phase;
};

class ChangedState : public Failures, public testing::WithParamInterface<StateChange> {};

TEST_P(ChangedState, LocksWithoutAnIssue)
{
    unlocked();
    nlohmann::json state = currentState();
    GetParam().change(state);
    // The reply is valid and arrives without an error. Only the key record in it differs from the
    // one the vault was opened with, and that is why no issue is shown.
    server.fault(vaultStatePath, replyWith(state));
    revalidate();
    EXPECT_EQ(model->phase(), GetParam().phase);
    EXPECT_TRUE(model->issue().isEmpty());
    EXPECT_EQ(model->contents(), std::nullopt);
}

// The numbers 99 and 3 only have to differ from the current ones. A removed record leads to
// set-up, as there is nothing left to unlock.
INSTANTIATE_TEST_SUITE_P(
    States, ChangedState,
    testing::Values(StateChange{"NewKeyRecordRevision", [](nlohmann::json& s) { s["me"]["revision"] = 99; },
                                Phase::locked},
                    StateChange{"NewKeyVersion", [](nlohmann::json& s) { s["me"]["keyVersion"] = 3; },
                                Phase::locked},
                    StateChange{"KeyRecordRemoved", [](nlohmann::json& s) { s.erase("me"); }, Phase::setup}),
    [](const testing::TestParamInfo<StateChange>& info) { return info.param.name; });

TEST_F(Failures, AnotherUsersVaultOnRefreshLocks)
{
    unlocked();
    // The backend session now belongs to another member, as after a sign-in elsewhere.
    Backend other(server.configuration());
    // The code and the verifier must come from the same request, or the exchange would fail.
    const OAuthRequest request(server.configuration().url);
    // The second backend stores Bob's session.
    await(other.exchange(OAuthRequest::code(server.signIn(request.url, DevServer::bob)), request.verifier));
    // Makes the model's own backend take over the session just stored. The model still shows the
    // first user's contents, and the refresh has to notice that the user changed.
    ASSERT_TRUE(await(backend->restore()));
    revalidate();
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->contents(), std::nullopt);
}

// --- timers ---

TEST_F(Failures, IdleDeadlinePassedWhileHiddenLocksBeforeAnythingIsShown)
{
    unlocked();
    model->close();
    // No tick follows, so open itself must check the deadline before it shows the contents.
    steady.now += VaultModel::idleInterval;
    model->open();
    EXPECT_EQ(model->phase(), Phase::locked);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->busy()); // no refresh was started
}

TEST_F(Failures, HiddenPanelStillClearsAndLocksButNeverRefreshes)
{
    unlocked();
    model->copy("a value", false);
    model->close();
    // A refresh would be due by now as well, so a model that is not busy shows that hidden panels
    // start none, while the clipboard is still cleared.
    steady.now += VaultModel::clipboardInterval;
    model->tick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->busy());
    EXPECT_FALSE(clipboard->content.has_value());
    // The idle deadline also runs out in tick while the panel is hidden; opening then finds the
    // vault locked.
    steady.now += VaultModel::idleInterval;
    model->tick();
    model->open();
    EXPECT_EQ(model->phase(), Phase::locked);
}

TEST_F(Failures, LockOutsideUnlockedKeepsThePhase)
{
    for (const QString& account : {DevServer::alice, DevServer::erin}) {
        model = newModel();
        signedIn(account);
        // The phase is compared with itself, because the point is that lock leaves it alone,
        // whichever one the sign-in ended in.
        const Phase before = model->phase();
        model->lock();
        EXPECT_EQ(model->phase(), before);
    }
}

// --- sign-out ---

TEST_F(Failures, SignOutWhileBusyDoesNothing)
{
    unlocked();
    steady.now += VaultModel::validationInterval;
    // Starts a refresh and leaves it waiting for the backend, so that signOut meets a busy model.
    model->tick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(model->busy());
    await(model->signOut());
    EXPECT_EQ(model->phase(), Phase::unlocked);
    settle();
    // Checked after the refresh has finished, so the sign-out was dropped and not merely put off.
    EXPECT_TRUE(storedSession().has_value());
}

} // namespace
