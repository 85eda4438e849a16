// The screen of each phase, the header and the panel menu, on the real controller.
#include "controller/issue_keys.h"
#include "controller/start_at_login.h"
#include "panel_fixture.h"
#include "url_catcher.h"

#include "ui/register_ui.h"

#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

namespace {

using Screen = PanelState::Screen;

// Each test puts the controller into one phase, shows the panel and compares the screen, the
// buttons and the menu entries with what that phase should offer. Since find() sees visible items
// only, a null result is how a test states that something is hidden.
class PhaseScreens : public PanelTest {
protected:
    // The visible texts of the menu's entries, once opened.
    QStringList menuEntries()
    {
        host->openPopup(find("menuButton"), "panelMenu");
        QStringList entries;
        for (const char* name :
             {"versionEntry", "checkForUpdatesEntry", "webEntry", "signOutEntry", "quitEntry"}) {
            // Hidden entries are left out, so the result is what a user reads from top to bottom.
            // The start-at-login entry is not among the names and has a test of its own.
            if (QQuickItem* entry = find(name)) {
                entries << entry->property("text").toString();
            }
        }
        // Closes the menu again, so a test can go on clicking in the panel.
        host->pressKey(Qt::Key_Escape);
        return entries;
    }
};

TEST_F(PhaseScreens, StartingShowsProgress)
{
    // The model has been made but not started, which keeps it in its first phase for as long as
    // the test needs.
    show();
    EXPECT_EQ(host->panel().screen(), Screen::Starting);
    EXPECT_TRUE(shows("Starting…"));
    EXPECT_FALSE(find("lockButton"));
    EXPECT_FALSE(find("issueNotice"));
}

// The program shows the launch view at launch until the view is loaded: the switch must not be seen.
TEST_F(PhaseScreens, LaunchViewLooksLikeTheStartingScreen)
{
    show();
    ASSERT_EQ(host->panel().screen(), Screen::Starting);
    QQuickView launch;
    registerUi(*launch.engine());
    launch.setResizeMode(QQuickView::SizeRootObjectToView);
    // Both windows need the same size, or the layouts could not match pixel by pixel.
    launch.resize(host->window().size());
    launch.setSource(launchViewUrl);
    ASSERT_EQ(launch.status(), QQuickView::Ready) << launch.errors().value(0).toString().toStdString();
    launch.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&launch));

    // The spinners turn; where they are counts, not their angle.
    QQuickItem* spinner = host->findVisible("messageSpinner");
    // The launch view has no host to search it, so the spinner is looked up from its root object.
    QQuickItem* launchSpinner = launch.rootObject()->findChild<QQuickItem*>("messageSpinner");
    ASSERT_TRUE(spinner && launchSpinner);
    const auto sceneRect = [](const QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); };
    EXPECT_EQ(sceneRect(launchSpinner), sceneRect(spinner));
    EXPECT_EQ(accessibleName(launchSpinner), accessibleName(spinner));
    // Hidden only after their place and name were compared: they turn independently, and two
    // frames would differ by the angle alone.
    spinner->setVisible(false);
    launchSpinner->setVisible(false);

    const QImage content = host->grab();
    const QImage launchView = launch.grabWindow();
    // The loop takes its bounds from one picture and reads both, so a difference in size must end
    // the test here.
    ASSERT_EQ(launchView.size(), content.size());
    QList<QPoint> differing;
    for (int y = 0; y < content.height(); ++y) {
        for (int x = 0; x < content.width(); ++x) {
            if (content.pixel(x, y) != launchView.pixel(x, y)) {
                differing << QPoint(x, y);
            }
        }
    }
    // value(0) gives a default point when the list is empty, where first() would not be allowed.
    EXPECT_TRUE(differing.isEmpty()) << differing.size() << " pixels differ, the first at ("
                                     << differing.value(0).x() << ", " << differing.value(0).y() << ")";
}

TEST_F(PhaseScreens, UnavailableWithoutConfigurationShowsTheIssue)
{
    // Replaced before show(), because a view stays bound to the model it was made with.
    model = newModel(false);
    await(model->start());
    show();
    EXPECT_EQ(host->panel().screen(), Screen::Unavailable);
    EXPECT_TRUE(shows("The vault is not available"));
    EXPECT_TRUE(shows("This installation is not set up for a vault."));
    EXPECT_EQ(menuEntries(), QStringList({"Open web vault", "Quit NORV Vault"}));
}

TEST_F(PhaseScreens, SignedOutOffersSignInThatTheHostStarts)
{
    await(model->start());
    show();
    EXPECT_EQ(host->panel().screen(), Screen::SignIn);
    EXPECT_TRUE(shows("Sign in with your organization account to open the vault."));
    // The signal is declared in QML and has no C++ member to point to, hence the string form. The
    // panel only asks for the sign-in; nothing here answers, so the screen stays as it is.
    QSignalSpy requested(host->root(), SIGNAL(signInRequested()));
    host->click(find("signInButton"));
    EXPECT_EQ(requested.count(), 1);
    EXPECT_FALSE(find("cancelSignInButton"));
    EXPECT_EQ(menuEntries(), QStringList({"Open web vault", "Quit NORV Vault"}));
}

TEST_F(PhaseScreens, SignInWaitingInTheBrowserCanBeCancelled)
{
    await(model->start());
    model->open();
    // The browser gives no answer, which holds the sign-in open until it is cancelled.
    browser->answer = TestBrowser::Answer::stayOpen;
    show();
    // Not awaited: it would not finish before the cancel button is clicked below.
    model->login();
    host->settle();
    EXPECT_TRUE(model->busy());
    // find() still returns the button, so it is shown but disabled during the sign-in.
    EXPECT_FALSE(find("signInButton")->isEnabled());
    host->click(find("cancelSignInButton"));
    settleAll();
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->phase(), VaultModel::Phase::signedOut);
    EXPECT_FALSE(find("cancelSignInButton"));
    EXPECT_TRUE(find("signInButton")->isEnabled());
}

TEST_F(PhaseScreens, LockedFocusesTheMasterPasswordAndOffersSignOut)
{
    signedIn();
    show();
    EXPECT_EQ(host->panel().screen(), Screen::Unlock);
    QQuickItem* field = find("masterPasswordField");
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(find("unlockButton")->isEnabled());
    EXPECT_FALSE(find("lockButton"));
    EXPECT_EQ(menuEntries(), QStringList({"Open web vault", "Sign out", "Quit NORV Vault"}));
}

TEST_F(PhaseScreens, PasswordTypedWhileTheSignInReadsTheVaultUnlocksOnceTheReadIsDone)
{
    await(model->start());
    model->open();
    show();
    // Holds back the read of the vault for 1.5 seconds, long enough to type the password while the
    // model is locked and still busy.
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"stall","milliseconds":1500})");
    model->login();
    // Waits for the phase alone; settleAll() would also wait for the read to end, and the moment
    // under test would be over.
    ASSERT_TRUE(eventually([&] { return model->phase() == VaultModel::Phase::locked; }));
    host->settle();
    ASSERT_EQ(host->panel().screen(), Screen::Unlock);
    ASSERT_TRUE(model->busy());
    EXPECT_TRUE(find("masterPasswordField")->hasActiveFocus());
    host->typeText(alicePassword);
    EXPECT_EQ(host->panel().password(), alicePassword);
    host->pressKey(Qt::Key_Return);
    // Return does not unlock while the read is running. The later wait shows that the request was
    // kept, since nothing presses the key again.
    EXPECT_EQ(model->phase(), VaultModel::Phase::locked);
    ASSERT_TRUE(eventually([&] { return model->phase() == VaultModel::Phase::unlocked; }));
    settleAll();
    EXPECT_EQ(host->panel().screen(), Screen::List);
    EXPECT_EQ(rowTitles().size(), 6);
}

TEST_F(PhaseScreens, SetupLinksToTheWebVault)
{
    signedIn(DevServer::erin);
    ASSERT_EQ(model->phase(), VaultModel::Phase::setup);
    show();
    EXPECT_EQ(host->panel().screen(), Screen::Setup);
    EXPECT_TRUE(shows("Set up your vault"));
    // Hides the fixture's `browser` within this test and records the addresses the panel opens.
    const UrlCatcher browser;
    host->click(find("setupWebLink"));
    EXPECT_EQ(browser.opened, std::vector<QUrl>{QUrl(testWebVault)});
    EXPECT_EQ(menuEntries(), QStringList({"Open web vault", "Sign out", "Quit NORV Vault"}));
}

TEST_F(PhaseScreens, WithoutWebVaultTheWebEntriesAreHidden)
{
    signedIn(DevServer::erin);
    // An empty address stands for an installation without a web vault; leaving the argument out
    // would bring in the default test address.
    show({{"webURL", QUrl()}});
    EXPECT_FALSE(find("setupWebLink"));
    EXPECT_EQ(menuEntries(), QStringList({"Sign out", "Quit NORV Vault"}));
}

TEST_F(PhaseScreens, MenuStartsWithTheVersionAndItsUpdateCheck)
{
    // The first two entries depend on the version: the other tests set none, and their menus begin
    // with later entries.
    updates.version = "2.4.1";
    await(model->start());
    show();
    EXPECT_EQ(menuEntries(),
              QStringList({"Version 2.4.1", "Check for updates…", "Open web vault", "Quit NORV Vault"}));
    host->openPopup(find("menuButton"), "panelMenu");
    EXPECT_FALSE(find("checkForUpdatesEntry")->isEnabled());
    // Changed while the menu is open, so the entry has to follow the setting without being opened
    // anew.
    updates.setCanCheck(true);
    host->settle();
    host->click(find("checkForUpdatesEntry"));
    EXPECT_EQ(updates.checks, 1);
}

// A start-at-login setting that may refuse a change, as a desktop with a read-only folder would.
class FakeStartAtLogin : public StartAtLogin {
public:
    bool enabled() const override { return on; }
    bool setEnabled(bool value) override
    {
        // A refusal leaves `on` as it was and emits nothing, so the view gets no change signal
        // that would correct a check mark toggled by the click.
        if (refuse) {
            return false;
        }
        on = value;
        emit enabledChanged();
        return true;
    }
    bool on = false;
    bool refuse = false;
};

TEST_F(PhaseScreens, StartAtLoginEntryShowsAndChangesTheSetting)
{
    await(model->start());
    show();
    host->openPopup(find("menuButton"), "panelMenu");
    EXPECT_FALSE(find("startAtLoginEntry")) << "no entry where the desktop offers no start at login";
    host->pressKey(Qt::Key_Escape);

    FakeStartAtLogin setting;
    // The cast makes the variant hold a StartAtLogin pointer instead of one to this test's class.
    show({{"webURL", testWebVault},
          {"startAtLogin", QVariant::fromValue(static_cast<StartAtLogin*>(&setting))}});
    // Leaves the menu open, so that the entry can be clicked right after its state was read.
    const auto entryChecked = [&] {
        host->openPopup(find("menuButton"), "panelMenu");
        QQuickItem* entry = find("startAtLoginEntry");
        EXPECT_TRUE(entry);
        // EXPECT_TRUE does not end the lambda, so a missing entry has to be caught here before it
        // is used.
        return entry && entry->property("checked").toBool();
    };
    EXPECT_FALSE(entryChecked());
    EXPECT_EQ(find("startAtLoginEntry")->property("text").toString(), "Start at login");
    host->click(find("startAtLoginEntry"));
    EXPECT_TRUE(setting.on);
    EXPECT_TRUE(entryChecked());

    setting.refuse = true;
    host->click(find("startAtLoginEntry"));
    EXPECT_TRUE(setting.on);
    // Opening the menu again reads the mark after the refused click: the setting is still on, so
    // the mark must be too.
    EXPECT_TRUE(entryChecked()) << "a refused change leaves the check mark as the setting is";
}

TEST_F(PhaseScreens, UnlockedHeaderOffersCreationLockAndMenu)
{
    showUnlocked();
    EXPECT_EQ(host->panel().screen(), Screen::List);
    for (const char* button : {"newCategoryButton", "newItemButton", "lockButton", "menuButton"}) {
        EXPECT_TRUE(find(button)) << button;
    }
    EXPECT_EQ(menuEntries(), QStringList({"Open web vault", "Sign out", "Quit NORV Vault"}));
    host->click(find("lockButton"));
    EXPECT_EQ(model->phase(), VaultModel::Phase::locked);
    EXPECT_EQ(host->panel().screen(), Screen::Unlock);
    // The panel stays the same across the lock, so this checks that a switch of screens moves the
    // focus, not only a fresh view.
    EXPECT_TRUE(find("masterPasswordField")->hasActiveFocus());
}

TEST_F(PhaseScreens, MemberWhoMayNotCreateGetsNoCreateButtons)
{
    signedIn(DevServer::bob);
    await(model->unlock("bob-demo-password"));
    // Waits for the controller only, as no view exists before show().
    settle();
    show();
    ASSERT_EQ(host->panel().screen(), Screen::List);
    EXPECT_FALSE(find("newCategoryButton"));
    EXPECT_FALSE(find("newItemButton"));
    EXPECT_TRUE(find("lockButton"));
    EXPECT_TRUE(find("menuButton"));
}

TEST_F(PhaseScreens, BusyShowsProgressAndDisablesCreation)
{
    showUnlocked();
    EXPECT_FALSE(find("busyIndicator"));
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"stall","milliseconds":400})");
    // Does by hand the first part of revalidate(), which would wait until the busy time is over
    // and leave nothing to look at.
    steady.now += VaultModel::validationInterval;
    model->tick();
    ASSERT_TRUE(eventually([&] { return model->busy(); }));
    host->settle();
    EXPECT_TRUE(find("busyIndicator"));
    EXPECT_FALSE(find("newItemButton")->isEnabled());
    EXPECT_FALSE(find("newCategoryButton")->isEnabled());
    // Locking must stay possible during a read, unlike creating items and categories.
    EXPECT_TRUE(find("lockButton")->isEnabled());
    settleAll();
    EXPECT_FALSE(find("busyIndicator"));
    EXPECT_TRUE(find("newItemButton")->isEnabled());
}

TEST_F(PhaseScreens, FailedUnlockEmptiesAndRefocusesTheField)
{
    signedIn();
    show();
    // Return on an empty field must not start an unlock.
    host->pressKey(Qt::Key_Return);
    EXPECT_FALSE(model->busy());
    host->typeText("wrong password");
    EXPECT_EQ(host->panel().password(), "wrong password");
    EXPECT_TRUE(find("unlockButton")->isEnabled());
    host->pressKey(Qt::Key_Return);
    // Checked before settleAll(): the password is taken out of the panel when the unlock is asked
    // for, not when its result arrives.
    EXPECT_EQ(host->panel().password(), "");
    settleAll();
    EXPECT_EQ(model->phase(), VaultModel::Phase::locked);
    EXPECT_EQ(model->issue(), IssueKey::unlock);
    EXPECT_TRUE(shows("Wrong master password, or the vault could not be decrypted."));
    QQuickItem* field = find("masterPasswordField");
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_TRUE(field->hasActiveFocus());

    // Typed without a click, so it reaches the field only because the failed attempt gave the
    // focus back.
    host->typeText(alicePassword);
    host->click(find("unlockButton"));
    settleAll();
    EXPECT_EQ(host->panel().screen(), Screen::List);
    // The successful unlock also removes the notice that the failed one left.
    EXPECT_FALSE(find("issueNotice"));
}

} // namespace
