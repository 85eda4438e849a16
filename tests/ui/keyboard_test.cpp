// The panel from the keyboard alone: Tab reaches every control, Return presses the focused button, the
// shortcuts reach their screens and copies, and Escape closes the innermost popup first.
#include "panel_fixture.h"
#include "ui/translations.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <vector>
#include <utility>

namespace {

using Screen = PanelState::Screen;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class Keyboard : public PanelTest {
protected:
    void SetUp() override { showUnlocked(); }

    void press(const std::vector<Key>& keys)
    {
        for (const Key& key : keys) {
            host->pressKey(key.key, key.modifiers);
        }
    }

    // The name of the focused control: the nearest named item at or above the focus.
    QString focused() const
    {
        for (QQuickItem* item = host->focusedItem(); item; item = item->parentItem()) {
            if (!item->objectName().isEmpty()) {
                return item->objectName();
            }
        }
        return QStringLiteral("<nothing>");
    }

    // The controls the focus visits, pressing `key` until it is back where it started.
    QStringList focusCycle(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QString start = focused();
        QStringList visited;
        // Tab is pressed before the first comparison, so the list leaves out the start and ends
        // with it. The limit of 20 presses ends the loop when the focus never comes back, for
        // example because it is caught in one control, and the returned list then does not end
        // with the start.
        do {
            host->pressKey(Qt::Key_Tab, modifiers);
            visited << focused();
        } while (visited.last() != start && visited.size() < 20);
        return visited;
    }

    void openDetails(const QString& title)
    {
        QQuickItem* row = rowTitled(title);
        ASSERT_TRUE(row) << title.toStdString();
        host->click(row);
        ASSERT_EQ(host->panel().screen(), Screen::Details);
    }

    // Whether the panel's content takes the press of `key`, as the program's panel window asks it before it
    // hides. The key is released afterwards, as on a keyboard.
    bool takes(Qt::Key key)
    {
        // sendEvent delivers at once and does not take the event over, so the event can live on
        // the stack and be asked afterwards. A key event starts out accepted; false therefore
        // means that the content ignored it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&host->window(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&host->window(), &release);
        host->settle();
        return press.isAccepted();
    }

    QString toolTipOf(QQuickItem* control) const
    {
        // Looks through the QObject children, because a Qt Quick popup such as a tooltip is not an
        // item and is missing from childItems(). Only direct children are searched, and the type
        // is matched by its class name.
        for (QObject* child : control->children()) {
            if (child->inherits("QQuickToolTip")) {
                return child->property("text").toString();
            }
        }
        return QStringLiteral("<no tooltip>");
    }
};

TEST_F(Keyboard, TabAndShiftTabReachEveryControlOfTheListAndTheList)
{
    ASSERT_EQ(focused(), "searchField");
    const QStringList forwards{"filterButton", "entryList",   "newCategoryButton", "newItemButton",
                               "lockButton",   "menuButton",  "searchField"};
    EXPECT_EQ(focusCycle(), forwards);
    // Reversing the forward order starts with its last name, searchField, where the cycle begins;
    // rbegin() + 1 skips that name, and it is added again at the end. Backwards is thus
    // menuButton, lockButton and so on to filterButton, then searchField.
    QStringList backwards(forwards.rbegin() + 1, forwards.rend());
    backwards << "searchField";
    EXPECT_EQ(focusCycle(Qt::ShiftModifier), backwards);
}

TEST_F(Keyboard, TabReachesEveryButtonOfTheDetails)
{
    openDetails("Build server");
    ASSERT_EQ(focused(), "backButton");
    // Username, password, website, a secret field of its own and the notes.
    EXPECT_EQ(focusCycle(), QStringList({"copyButton", "revealButton", "copyButton", "copyButton", "copyButton",
                                         "revealButton", "copyButton", "newCategoryButton", "newItemButton",
                                         "lockButton", "menuButton", "backButton"}));
}

struct KeyCase {
    const char* name;
    // The title of the entry whose details are open first; none starts from the list.
    const char* details;
    std::vector<Key> keys;
    Screen screen;
    // What the clipboard holds afterwards; empty for nothing.
    QString clipboard;
};

class KeyPresses : public Keyboard, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPresses, ReachTheirScreenOrClipboard)
{
    const KeyCase& given = GetParam();
    if (given.details) {
        openDetails(given.details);
    }
    press(given.keys);
    EXPECT_EQ(host->panel().screen(), given.screen);
    // An absent content reads as an empty string, so a row with an empty clipboard expects that
    // nothing was copied.
    EXPECT_EQ(clipboard->content ? clipboard->content->value : QString(), given.clipboard);
    if (given.screen == Screen::Details) {
        // The row that starts from the list opens an entry by keys alone: two tabs reach
        // entryList, then Down and Return open Build server.
        EXPECT_EQ(host->panel().selectedEntry().value("title"), given.details ? given.details : "Build server");
    }
}

const Key tab{Qt::Key_Tab};
const Key down{Qt::Key_Down};

// The tabs count from the search field, which has the focus at the start: filterButton, entryList,
// newCategoryButton, newItemButton, lockButton. Four tabs and Return thus open the new item form,
// and five lock the vault. Rows with details start on the back button instead, which is why Return
// alone goes back.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyPresses,
    testing::Values(
        KeyCase{"CtrlNOpensTheNewItemForm", nullptr, {{Qt::Key_N, Qt::ControlModifier}}, Screen::NewItem, ""},
        KeyCase{"CtrlLLocks", nullptr, {{Qt::Key_L, Qt::ControlModifier}}, Screen::Unlock, ""},
        KeyCase{"CtrlFFromTheDetailsGoesToTheSearch", "Payroll portal", {{Qt::Key_F, Qt::ControlModifier}},
                Screen::List, ""},
        KeyCase{"AltLeftGoesBack", "Payroll portal", {{Qt::Key_Left, Qt::AltModifier}}, Screen::List, ""},
        KeyCase{"BackspaceGoesBack", "Payroll portal", {{Qt::Key_Backspace}}, Screen::List, ""},
        KeyCase{"CtrlCCopiesThePassword", "Payroll portal", {{Qt::Key_C, Qt::ControlModifier}},
                Screen::Details, "pay-Demo-2026"},
        KeyCase{"CtrlBCopiesTheUsername", "Payroll portal", {{Qt::Key_B, Qt::ControlModifier}},
                Screen::Details, "finance@norv.example"},
        KeyCase{"ReturnPressesTheFocusedBackButton", "Payroll portal", {{Qt::Key_Return}}, Screen::List, ""},
        KeyCase{"EnterPressesTheFocusedBackButton", "Payroll portal", {{Qt::Key_Enter}}, Screen::List, ""},
        KeyCase{"ReturnPressesTheFocusedNewItemButton", nullptr, {tab, tab, tab, tab, {Qt::Key_Return}},
                Screen::NewItem, ""},
        KeyCase{"ReturnPressesTheFocusedLockButton", nullptr, {tab, tab, tab, tab, tab, {Qt::Key_Return}},
                Screen::Unlock, ""},
        KeyCase{"TabIntoTheListArrowsAndReturnOpenARow", nullptr, {tab, tab, down, {Qt::Key_Return}},
                Screen::Details, ""},
        KeyCase{"CtrlCWithoutAPasswordCopiesNothing", "Brand guidelines", {{Qt::Key_C, Qt::ControlModifier}},
                Screen::Details, ""}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(Keyboard, CtrlFSelectsTheQueryInTheFocusedSearchField)
{
    host->typeText("payroll");
    // Down moves the focus from the search field to the list, so that Ctrl+F has to bring it back.
    host->pressKey(Qt::Key_Down);
    ASSERT_EQ(focused(), "entryList");
    host->pressKey(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focused(), "searchField");
    // Typing replaces the selected payroll; had nothing been selected, the query would hold both
    // words.
    host->typeText("git");
    EXPECT_EQ(host->panel().query(), "git");
}

TEST_F(Keyboard, ShortcutsOfHiddenOrDisabledButtonsDoNothing)
{
    host->pressKey(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(host->panel().screen(), Screen::NewItem);
    // With the form open these three shortcuts have nothing to act on, so the screen and the
    // clipboard must stay as they are.
    host->pressKey(Qt::Key_N, Qt::ControlModifier);
    host->pressKey(Qt::Key_C, Qt::ControlModifier);
    host->pressKey(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(host->panel().screen(), Screen::NewItem);
    EXPECT_FALSE(clipboard->content);

    host->pressKey(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(host->panel().screen(), Screen::Unlock);
    // Locked already: neither shortcut may leave the unlock screen or move the focus from the
    // password field.
    host->pressKey(Qt::Key_L, Qt::ControlModifier);
    host->pressKey(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(host->panel().screen(), Screen::Unlock);
    EXPECT_EQ(focused(), "masterPasswordField");
}

TEST_F(Keyboard, ReturnPressesTheSignInButton)
{
    // SetUp left the vault unlocked, so it is locked and signed out first; the panel shown after
    // that starts on the sign-in screen.
    model->lock();
    await(model->signOut());
    show();
    ASSERT_EQ(host->panel().screen(), Screen::SignIn);
    QSignalSpy requested(host->root(), SIGNAL(signInRequested()));
    ASSERT_EQ(focused(), "signInButton");
    host->pressKey(Qt::Key_Return);
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(Keyboard, ReturnInATextFieldIsNotTakenForAButton)
{
    host->pressKey(Qt::Key_N, Qt::ControlModifier);
    host->typeText("Router");
    host->pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), "usernameInput");
    EXPECT_FALSE(takes(Qt::Key_Return)) << "the form saves, and no button is pressed twice";
}

struct PopupCase {
    const char* name;
    bool newItemForm;
    const char* opener;
    // The popup's name, or empty for the opener's own popup.
    const char* popup;
    Screen screen;
};

class Popups : public Keyboard, public testing::WithParamInterface<PopupCase> {
protected:
    QObject* popup() const
    {
        // Looked up afresh on each call, so the waiting loops see the popup's present state. A QML
        // ComboBox keeps its popup in a property, which serves the picker.
        const PopupCase& given = GetParam();
        return *given.popup ? host->findObject(given.popup)
                            : find(given.opener)->property("popup").value<QObject*>();
    }
};

TEST_P(Popups, EscapeClosesTheOpenPopupAndNothingElse)
{
    const PopupCase& given = GetParam();
    if (given.newItemForm) {
        host->pressKey(Qt::Key_N, Qt::ControlModifier);
    }
    host->click(find(given.opener));
    ASSERT_TRUE(popup());
    // Waits for opened, which turns true only once the opening transition has ended, before Escape
    // is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup()->property("opened").toBool(); }, 5000));

    EXPECT_TRUE(takes(Qt::Key_Escape));
    // The popup stays visible until its closing transition ends, so closing is waited for as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup()->property("visible").toBool(); }, 5000));
    // For the category picker this is NewItem: Escape has closed the popup and not the form around
    // it.
    EXPECT_EQ(host->panel().screen(), given.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Popups,
    testing::Values(PopupCase{"FilterMenu", false, "filterButton", "filterMenu", Screen::List},
                    PopupCase{"PanelMenu", false, "menuButton", "panelMenu", Screen::List},
                    PopupCase{"CategoryPicker", true, "categoryPicker", "", Screen::NewItem}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

TEST_F(Keyboard, ReturnOnAFocusedMenuButtonOpensItsMenu)
{
    for (const auto& [opener, menu] : {std::pair{"filterButton", "filterMenu"}, std::pair{"menuButton", "panelMenu"}}) {
        find(opener)->forceActiveFocus(Qt::TabFocusReason);
        host->pressKey(Qt::Key_Return);
        QObject* popup = host->findObject(menu);
        ASSERT_TRUE(popup) << menu;
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 5000)) << opener;
        EXPECT_TRUE(takes(Qt::Key_Escape));
        // An ASSERT, since a menu still open would take the keys meant for the next one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 5000));
    }
}

TEST_F(Keyboard, EscapeWithNothingOpenIsLeftToThePanelWindow)
{
    EXPECT_FALSE(takes(Qt::Key_Escape)) << "the list";
    host->click(rowTitled("Payroll portal"));
    EXPECT_FALSE(takes(Qt::Key_Escape)) << "the details";
    model->lock();
    settleAll();
    EXPECT_FALSE(takes(Qt::Key_Escape)) << "the master password field";
}

TEST_F(Keyboard, EscapeClosesAnOpenFormBeforeThePanel)
{
    host->pressKey(Qt::Key_N, Qt::ControlModifier);
    // Accepted here, unlike in the list or the details, because the form uses the key to close
    // itself.
    EXPECT_TRUE(takes(Qt::Key_Escape));
    EXPECT_EQ(host->panel().screen(), Screen::List);
}

TEST_F(Keyboard, TooltipsNameTheShortcutsInTheLanguageOfThePanel)
{
    // Has to start on the list, since it reads the search field first and then clicks a row; it
    // leaves the panel on the details.
    const auto tips = [&] {
        QStringList found{toolTipOf(find("searchField")), toolTipOf(find("newItemButton")),
                          toolTipOf(find("lockButton"))};
        host->click(rowTitled("Payroll portal"));
        // Several controls are named copyButton, so each is looked up inside its own field.
        found << toolTipOf(find("backButton"))
              << toolTipOf(find("passwordField")->findChild<QQuickItem*>("copyButton"))
              << toolTipOf(find("usernameField")->findChild<QQuickItem*>("copyButton"))
              << toolTipOf(find("websiteField")->findChild<QQuickItem*>("copyButton"));
        return found;
    };
    EXPECT_EQ(tips(), QStringList({"Search (Ctrl+F)", "New item (Ctrl+N)", "Lock (Ctrl+L)",
                                   "Back (Alt+\u2190)", "Copy Password (Ctrl+C)", "Copy Username (Ctrl+B)",
                                   "Copy Website"}));

    // The translation is installed before show(), which brings up the panel in German and back on
    // the list, where tips() has to start.
    Translations::install(QLocale(QLocale::German));
    show();
    const QStringList german = tips();
    // Only the shortcut part is compared: German writes Ctrl as Strg, and index 2 is the lock
    // button and 3 the back button.
    EXPECT_TRUE(german[2].endsWith(" (Strg+L)")) << german[2].toStdString();
    EXPECT_TRUE(german[3].endsWith(" (Alt+\u2190)")) << german[3].toStdString();
}

} // namespace
