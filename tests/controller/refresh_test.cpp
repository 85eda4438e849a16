// The revalidation of an open vault on the real backend client: a vault that did not change is neither read
// nor decrypted again, and a change made elsewhere shows at the next one.
#include "backend/oauth_request.h"
#include "crypto/session.h"
#include "records/vault_state.h"
#include "vault_model_fixture.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

using namespace std::chrono_literals;
using Phase = VaultModel::Phase;

class Refresh : public VaultModelTest {
protected:
    // Lets the revalidation of an open vault come due and run.
    void revalidate()
    {
        steady.now += VaultModel::validationInterval;
        model->tick();
        settle();
    }

    bool showsCategory(const std::string& name) const
    {
        const auto& categories = model->contents()->categories();
        return std::any_of(categories.begin(), categories.end(),
                           [&](const VaultContents::Category& category) { return category.name == name; });
    }
};

TEST_F(Refresh, UnchangedVaultKeepsItsContentsAndIsNotDecryptedAgain)
{
    unlocked();
    const VaultEntry* entries = &model->contents()->entries().front();
    int published = 0;
    const QObject listening;
    QObject::connect(model.get(), &VaultModel::contentsChanged, &listening, [&published] { ++published; });

    revalidate();
    revalidate();
    EXPECT_EQ(published, 0);
    EXPECT_EQ(model->phase(), Phase::unlocked);
    EXPECT_TRUE(model->issue().isEmpty());
    ASSERT_TRUE(model->contents().has_value());
    EXPECT_EQ(&model->contents()->entries().front(), entries);
    EXPECT_EQ(titles().size(), 6u);

    // The next revalidation is due a whole interval after the last one.
    steady.now += VaultModel::validationInterval - 1s;
    model->tick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->busy());
}

TEST_F(Refresh, ChangeMadeOnAnotherDeviceShowsAtTheNextRefresh)
{
    unlocked();
    Backend device(server.configuration());
    const OAuthRequest request(server.configuration().url);
    await(
        device.exchange(OAuthRequest::code(server.signIn(request.url, DevServer::alice)), request.verifier));
    const VaultState state = await(device.loadVault());
    const VaultCrypto::Session session(state.userId, *state.me, alicePassword.toStdString());
    await(device.createCategory(session.newCategory("Research")));
    EXPECT_FALSE(showsCategory("Research"));

    revalidate();
    EXPECT_EQ(model->phase(), Phase::unlocked);
    EXPECT_TRUE(showsCategory("Research"));
}

TEST_F(Refresh, PanelOpenedAgainShowsTheVaultItsClosingTookAway)
{
    unlocked();
    model->close();
    ASSERT_EQ(model->contents(), std::nullopt);
    model->open();
    settle();
    EXPECT_EQ(model->phase(), Phase::unlocked);
    EXPECT_EQ(titles().size(), 6u);
}

} // namespace
