/*
 * Builds a vault model on a real backend client and a development server, with test doubles for
 * browser, clipboard and clock, and brings it to a wanted state. signedIn() leads up to the login,
 * unlocked() continues from there with the password, and both end in settle() so that a test
 * starts with an idle model.
 */
#include "vault_model_fixture.h"

#include <QTest>

using namespace std::chrono_literals;

VaultModelTest::VaultModelTest(const std::optional<TestCertificate>& tls,
                               const std::optional<std::string>& import)
    : server(DevServer::Requests::unlogged, tls, import)
{
    // Comes before the model is made, so it cannot start from an entry left in the keychain.
    await(keychain.remove());
    model = newModel();
}

std::unique_ptr<VaultModel> VaultModelTest::newModel(bool withBackend, bool selfCheck)
{
    VaultModel::Ports ports;
    if (withBackend) {
        ports.backend = std::make_unique<Backend>(server.configuration(),
                                                  BackendOptions{.limits = {.idle = 2s, .transfer = 4s},
                                                                 .keychainLimit = 10s,
                                                                 .clock = wall.clock()});
    }
    // Null when the model is built without a backend. Like `browser` and `clipboard`, it is taken
    // before ownership moves on, and a further call points all three at the newest model's
    // objects.
    backend = ports.backend.get();
    auto testBrowser = std::make_unique<TestBrowser>(server);
    browser = testBrowser.get();
    browser->account = DevServer::alice;
    ports.browser = std::move(testBrowser);
    auto fakeClipboard = std::make_unique<FakeClipboard>();
    clipboard = fakeClipboard.get();
    ports.clipboard = std::move(fakeClipboard);
    ports.clock = steady.clock();
    ports.selfCheck = [selfCheck] { return selfCheck; };
    return std::make_unique<VaultModel>(std::move(ports));
}

bool VaultModelTest::waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30000);
}

void VaultModelTest::settle()
{
    // Queued events run first, since they may start work that busy() would not show yet.
    QCoreApplication::processEvents();
    ASSERT_TRUE(eventually([&] { return !model->busy(); }));
}

void VaultModelTest::signedIn(const QString& account)
{
    // Set before login(), because the browser reads the account while answering.
    browser->account = account;
    await(model->start());
    model->open();
    await(model->login());
    settle();
}

void VaultModelTest::unlocked()
{
    signedIn();
    ASSERT_EQ(model->phase(), VaultModel::Phase::locked);
    await(model->unlock(alicePassword));
    ASSERT_EQ(model->phase(), VaultModel::Phase::unlocked);
    settle();
}

std::vector<std::string> VaultModelTest::titles() const
{
    std::vector<std::string> result;
    // Without contents the result is an empty list.
    if (model->contents()) {
        for (const VaultEntry& entry : model->contents()->entries()) {
            result.push_back(entry.content.title);
        }
    }
    return result;
}
