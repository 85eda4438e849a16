#pragma once

#include "backend/await_task.h"
#include "backend/dev_server.h"
#include "backend/session_keychain.h"
#include "backend/test_clock.h"
#include "controller/vault_model.h"
#include "fake_clipboard.h"
#include "steady_test_clock.h"
#include "test_browser.h"

#include <gtest/gtest.h>

inline const QString alicePassword = QStringLiteral("alice-demo-password");

// A VaultModel on the real backend client, against a development backend of the test's own, with the
// keychain of the test's private D-Bus session, a test browser, a fake clipboard and clocks that the test
// moves. The keychain starts empty.
class VaultModelTest : public testing::Test, private WithApplication {
protected:
    // The backend serves HTTPS with the certificate `tls` when one is given.
    // The backend's data is the demo's, or the import document `import` holds.
    explicit VaultModelTest(const std::optional<TestCertificate>& tls = std::nullopt,
                            const std::optional<std::string>& import = std::nullopt);

    // A model whose self-check answers `selfCheck`, with or without a backend.
    std::unique_ptr<VaultModel> newModel(bool withBackend = true, bool selfCheck = true);

    // Runs the event loop until `condition` holds; false when it did not within the time limit.
    template <typename Condition> bool eventually(Condition condition)
    {
        return waitUntil(std::function<bool()>(condition));
    }
    // Lets queued work start, then runs the event loop until the model is no longer busy.
    void settle();

    // start() and a sign-in as `account`, leaving the panel open.
    void signedIn(const QString& account = DevServer::alice);
    // The same, then unlocked with the account's password.
    void unlocked();

    // The titles of the entries the model shows, in their order.
    std::vector<std::string> titles() const;
    std::optional<QByteArray> storedSession() { return await(keychain.read()); }

    DevServer server;
    SteadyTestClock steady;
    TestClock wall;
    SessionKeychain keychain;
    Backend* backend = nullptr;
    TestBrowser* browser = nullptr;
    FakeClipboard* clipboard = nullptr;
    std::unique_ptr<VaultModel> model;

private:
    bool waitUntil(const std::function<bool()>& condition);
};
