// A vault of 20,000 items from another client, walked end to end through the panel on the real controller:
// unlock, search, details, copy, refresh and lock.
#include "crypto/random.h"
#include "panel_fixture.h"
#include "support/large_vault.h"

namespace {

using Screen = PanelState::Screen;

constexpr int itemCount = 20000;

const TestUser& member()
{
    static const TestUser user = makeTestUser(VaultCrypto::randomUuid(), "large vault password");
    return user;
}

// The backend holds one member whose vault has `itemCount` items "Service <n>" in 20 categories, encrypted
// to the member as another client would.
class LargeVault : public PanelTest {
protected:
    LargeVault()
        : PanelTest(importDocument(member(), makeLargeVault(member(), itemCount),
                                   DevServer::tenant.toStdString()))
    {
    }
};

TEST_F(LargeVault, UnlockShowsTheFirstRowsEarlyAndTheWholeVaultWorksAsASmallOne)
{
    signedIn(QString::fromStdString(member().id));
    show();

    std::vector<std::size_t> listed;
    const QObject listening;
    QObject::connect(model.get(), &VaultModel::contentsChanged, &listening, [this, &listed] {
        if (model->contents()) {
            listed.push_back(model->contents()->entries().size());
        }
    });
    await(model->unlock(QString::fromStdString(member().password)));
    settleAll();
    ASSERT_EQ(model->phase(), VaultModel::Phase::unlocked);
    const std::size_t all = model->contents()->entries().size();
    EXPECT_EQ(all, std::size_t{itemCount});
    // Rows showed while the rest still opened, the list growing each time.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_LT(listed.front(), all);
    EXPECT_TRUE(std::ranges::is_sorted(listed));
    EXPECT_EQ(listed.back(), all);

    host->typeText("service 19999");
    // One by its title; the other by its user name, user19999@example.com.
    EXPECT_EQ(rowTitles(), QStringList({"Service 12081", "Service 19999"}));
    host->click(rowTitled("Service 19999"));
    ASSERT_EQ(host->panel().screen(), Screen::Details);
    host->click(find("passwordField")->findChild<QQuickItem*>("copyButton"));
    ASSERT_TRUE(clipboard->content.has_value());
    int index = 0;
    while (index * 7919 % itemCount != 19999) {
        ++index;
    }
    EXPECT_EQ(clipboard->content->value,
              QString::fromStdString("correct horse battery staple " + std::to_string(index)));

    // A refresh that finds nothing changed keeps the very entries: nothing is read, opened or listed again.
    const VaultEntry* entries = &model->contents()->entries().front();
    listed.clear();
    revalidate();
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(&model->contents()->entries().front(), entries);
    EXPECT_EQ(host->panel().screen(), Screen::Details);

    model->lock();
    settleAll();
    EXPECT_EQ(model->phase(), VaultModel::Phase::locked);
    EXPECT_EQ(model->contents(), std::nullopt);
    EXPECT_FALSE(clipboard->content.has_value());
}

} // namespace
