// What a phase change and a change of the contents reset in the panel's state, on the real controller.
#include "panel_fixture.h"

#include <algorithm>

namespace {

using Screen = PanelState::Screen;

class StateRules : public PanelTest {
protected:
    void SetUp() override { showUnlocked(); }
};

TEST_F(StateRules, LockDiscardsEverythingTypedAndUnlockStartsClean)
{
    PanelState& panel = host->panel();
    host->typeText("pay");
    panel.setFilterUncategorized();
    panel.setSelectedId(QString::fromStdString(model->contents()->entries().front().id));
    panel.openNewItem();
    host->settle();
    ASSERT_EQ(panel.screen(), Screen::NewItem);
    host->typeText("Half-typed item");

    host->click(find("lockButton"));
    EXPECT_EQ(panel.screen(), Screen::Unlock);
    EXPECT_EQ(panel.query(), "");
    EXPECT_EQ(panel.selectedId(), "");
    EXPECT_EQ(panel.filterKind(), PanelState::FilterKind::All);
    EXPECT_FALSE(panel.creating());
    EXPECT_EQ(panel.draft()->title(), "");
    EXPECT_TRUE(find("masterPasswordField")->hasActiveFocus());

    host->typeText(alicePassword);
    host->pressKey(Qt::Key_Return);
    EXPECT_EQ(panel.password(), "");
    settleAll();
    EXPECT_EQ(panel.screen(), Screen::List);
    EXPECT_EQ(find("searchField")->property("text").toString(), "");
    EXPECT_EQ(rowTitles().size(), 6);
}

// The master password typed into the field reaches the controller as the only copy, which it zeroes as soon
// as it has made its key material of it (while the unlock still runs, the buffer is still there to look at).
TEST_F(StateRules, TypedMasterPasswordIsZeroedOnceTheUnlockTakesIt)
{
    host->click(find("lockButton"));
    host->typeText(alicePassword);
    const QChar* typed = host->panel().password().constData();
    const qsizetype size = host->panel().password().size();
    ASSERT_EQ(size, alicePassword.size());

    host->pressKey(Qt::Key_Return);
    ASSERT_TRUE(model->busy());
    EXPECT_TRUE(std::all_of(typed, typed + size, [](QChar c) { return c.isNull(); }));
    settleAll();
    EXPECT_EQ(host->panel().screen(), Screen::List);
}

TEST_F(StateRules, ContentsGoneCloseTheForms)
{
    host->click(find("newCategoryButton"));
    host->typeText("Research");
    ASSERT_EQ(host->panel().screen(), Screen::CategoryForm);
    model->close();
    host->settle();
    EXPECT_EQ(host->panel().screen(), Screen::Checking);
    EXPECT_FALSE(host->panel().categoryFormOpen());
    EXPECT_TRUE(shows("Checking the vault…"));
}

TEST_F(StateRules, ReopeningThePanelStartsFromEmptyState)
{
    host->typeText("pay");
    host->pressKey(Qt::Key_Return);
    ASSERT_EQ(host->panel().screen(), Screen::Details);
    model->close();
    model->open();
    show();
    settleAll();
    EXPECT_EQ(host->panel().screen(), Screen::List);
    EXPECT_EQ(host->panel().query(), "");
    EXPECT_EQ(rowTitles().size(), 6);
}

TEST_F(StateRules, SignOutFromTheMenuReturnsToSignIn)
{
    host->openPopup(find("menuButton"), "panelMenu");
    host->click(find("signOutEntry"));
    settleAll();
    EXPECT_EQ(model->phase(), VaultModel::Phase::signedOut);
    EXPECT_EQ(host->panel().screen(), Screen::SignIn);
    EXPECT_EQ(host->panel().entries()->rowCount(), 0);
}

} // namespace
