// The item list with its search bar and filter, and the details of an entry, on the real controller.
#include "panel_fixture.h"
#include "ui/desktop.h"

#include <QSignalSpy>

namespace {

using Screen = PanelState::Screen;

// The rows expected with an empty query and no filter. The comparisons are ordered, so a new item
// in the test vault has to be entered here at the place where the list sorts it.
const QStringList aliceTitles = {"Brand guidelines", "Build server",   "GitHub organization",
                                 "Office Wi-Fi",     "Payroll portal", "Social media account"};

// Each test starts from an unlocked vault with the list on screen. The search field has the focus
// then, which is why tests type without clicking into it first.
class ListAndDetails : public PanelTest {
protected:
    void SetUp() override { showUnlocked(); }

    // A missing row gives a marker text instead of an empty one, so it can't pass for a row
    // without a subtitle, as "Office Wi-Fi" is expected to be.
    QString subtitleOf(const QString& title) const
    {
        QQuickItem* row = rowTitled(title);
        return row ? row->property("subtitle").toString() : QStringLiteral("<no row>");
    }

    // Needs the list on screen, so a test goes back before it opens a second entry. A failed
    // ASSERT leaves only this helper: the calling test runs on with the failure recorded.
    void open(const QString& title)
    {
        QQuickItem* row = rowTitled(title);
        ASSERT_TRUE(row) << title.toStdString();
        host->click(row);
        ASSERT_EQ(host->panel().screen(), Screen::Details);
    }

    // The titles and shown values of the details' copy fields, in order.
    QStringList fieldLines() const
    {
        QStringList lines;
        for (QQuickItem* value : host->findAllVisible("copyFieldValue")) {
            // The title belongs to the copy field, three levels above the item that draws the
            // value. A change to the nesting in the QML has to be followed here.
            QQuickItem* field = value->parentItem()->parentItem()->parentItem();
            lines << field->property("title").toString() + ": " + value->property("text").toString();
        }
        return lines;
    }

    // Reads the model, not the panel, so the vault must be unlocked. An unknown title throws,
    // which ends the test instead of handing on an empty id that would match nothing.
    std::string entryId(const std::string& title) const
    {
        for (const VaultEntry& entry : model->contents()->entries()) {
            if (entry.content.title == title) {
                return entry.id;
            }
        }
        throw std::logic_error("no entry " + title);
    }

    void chooseFilter(const QString& name)
    {
        host->openPopup(find("filterButton"), "filterMenu");
        // The menu's entries are told apart from everything else on screen by their class and then
        // by their exact text. The return after the click matters: running past the loop means
        // that no entry had the name.
        for (QQuickItem* item : host->findAllVisible("")) {
            if (item->inherits("QQuickMenuItem") && item->property("text").toString() == name) {
                host->click(item);
                return;
            }
        }
        FAIL() << "no filter entry " << name.toStdString();
    }
};

TEST_F(ListAndDetails, RowsShowTitleAndSubtitleWithANoticeForItemsNotYetShared)
{
    EXPECT_EQ(rowTitles(), aliceTitles);
    // A subtitle joins user name and category with a middle dot, and a part that is missing takes
    // the dot with it: "Brand guidelines" has only its category, "Office Wi-Fi" has neither. The
    // accessible name likewise adds its comma only when there is a subtitle.
    EXPECT_EQ(subtitleOf("Build server"), "deploy \u00B7 Engineering");
    EXPECT_EQ(subtitleOf("Brand guidelines"), "Marketing");
    EXPECT_EQ(subtitleOf("Office Wi-Fi"), "");
    EXPECT_EQ(accessibleName(rowTitled("Build server")), "Build server, deploy \u00B7 Engineering");
    EXPECT_EQ(accessibleName(rowTitled("Office Wi-Fi")), "Office Wi-Fi");
    EXPECT_TRUE(rowTitled("Social media account")->property("last").toBool());
    EXPECT_FALSE(rowTitled("Brand guidelines")->property("last").toBool());
    EXPECT_TRUE(find("awaitingKeyNotice"));
    EXPECT_TRUE(shows("Some items have not been shared with your key yet."));
    EXPECT_TRUE(find("searchField")->hasActiveFocus());
}

TEST_F(ListAndDetails, EveryKeystrokeNarrowsTheListAndKeepsTheRowsThatStay)
{
    // Kept to compare addresses later: the row must stay the same item while others come and go
    // around it, not be replaced by an equal one.
    QQuickItem* github = rowTitled("GitHub organization");
    // A model reset would make the view build all its rows anew. Counting resets and removals
    // shows that the list is narrowed row by row.
    QSignalSpy resets(host->panel().entries(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(host->panel().entries(), &QAbstractItemModel::rowsRemoved);

    // Titles alone don't explain these rows. "Build server" has no "g", but its category
    // Engineering contains both "g" and "gi". Marketing contains "g" but not "gi", so "Social
    // media account" drops out at the next key.
    host->typeText("g");
    EXPECT_EQ(rowTitles(), QStringList({"Brand guidelines", "Build server", "GitHub organization",
                                        "Social media account"}));
    host->typeText("i");
    EXPECT_EQ(rowTitles(), QStringList({"Build server", "GitHub organization"}));
    EXPECT_EQ(rowTitled("GitHub organization"), github);
    host->typeText("t");
    EXPECT_EQ(rowTitles(), QStringList({"GitHub organization"}));
    EXPECT_EQ(rowTitled("GitHub organization"), github);
    // The same item now has to report that it is the last row, though it stood in the middle of
    // the full list: the property must follow changes around a row that stays.
    EXPECT_TRUE(github->property("last").toBool());
    EXPECT_TRUE(find("clearSearchButton"));

    // Takes back "git" one character at a time, so the rows return by insertion and the kept item
    // must survive the list growing as well.
    for (int i = 0; i < 3; ++i) {
        host->pressKey(Qt::Key_Backspace);
    }
    EXPECT_EQ(rowTitles(), aliceTitles);
    EXPECT_EQ(rowTitled("GitHub organization"), github);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(removed.count(), 0);
    EXPECT_FALSE(find("clearSearchButton"));
}

TEST_F(ListAndDetails, ClearButtonEmptiesTheQueryAndKeepsTheFocus)
{
    host->typeText("payroll");
    // Clicking a button could move the focus to it. It has to stay in the search field so that the
    // user can type the next query at once.
    host->click(find("clearSearchButton"));
    EXPECT_EQ(host->panel().query(), "");
    EXPECT_FALSE(find("clearSearchButton"));
    EXPECT_TRUE(find("searchField")->hasActiveFocus());
}

TEST_F(ListAndDetails, ReturnOpensTheFirstResultAndBackKeepsQueryAndFilter)
{
    host->typeText("zzz");
    // With no results there is nothing to open, so Return must leave the list on screen.
    host->pressKey(Qt::Key_Return);
    EXPECT_EQ(host->panel().screen(), Screen::List);

    host->click(find("clearSearchButton"));
    chooseFilter("Engineering");
    // Typed without clicking the search field again, so this also relies on the focus coming back
    // to it when the filter menu closes.
    host->typeText("server");
    host->pressKey(Qt::Key_Return);
    ASSERT_EQ(host->panel().screen(), Screen::Details);
    EXPECT_TRUE(shows("Build server"));
    EXPECT_TRUE(find("backButton")->hasActiveFocus());

    host->click(find("backButton"));
    EXPECT_EQ(host->panel().screen(), Screen::List);
    EXPECT_EQ(host->panel().query(), "server");
    EXPECT_EQ(host->panel().filterCategoryName(), "Engineering");
    EXPECT_EQ(rowTitles(), QStringList({"Build server"}));
}

TEST_F(ListAndDetails, ArrowKeysMoveFromTheSearchFieldThroughTheList)
{
    // The first Down goes from the search field to the first row, "Brand guidelines", and the
    // second to "Build server", which Return then opens.
    host->pressKey(Qt::Key_Down);
    host->pressKey(Qt::Key_Down);
    host->pressKey(Qt::Key_Return);
    ASSERT_EQ(host->panel().screen(), Screen::Details);
    EXPECT_EQ(host->panel().selectedEntry().value("title"), "Build server");
}

TEST_F(ListAndDetails, NoResultsOffersToClearQueryAndFilter)
{
    chooseFilter("Uncategorized");
    EXPECT_EQ(rowTitles(), QStringList({"Office Wi-Fi"}));
    // The button keeps a fixed accessible name; the filter in force is told by its description.
    EXPECT_EQ(accessibleName(find("filterButton")), "Category filter");
    EXPECT_EQ(accessibleDescription(find("filterButton")), "Uncategorized");
    // "Payroll portal" is in the vault but has a category, so it is query and filter together that
    // leave nothing. The one button must undo both to bring all rows back.
    host->typeText("payroll");
    EXPECT_TRUE(shows("No matching items"));
    ASSERT_TRUE(find("clearFilterButton"));
    host->click(find("clearFilterButton"));
    EXPECT_EQ(host->panel().query(), "");
    EXPECT_EQ(host->panel().filterKind(), PanelState::FilterKind::All);
    EXPECT_EQ(rowTitles(), aliceTitles);
}

TEST_F(ListAndDetails, FilterMenuChecksTheCurrentFilter)
{
    host->openPopup(find("filterButton"), "filterMenu");
    QStringList entries;
    QStringList checked;
    // Entries are collected while the menu is open, since only visible items are found. Escape
    // then closes it so that chooseFilter() can open it afresh.
    for (QQuickItem* item : host->findAllVisible("")) {
        if (item->inherits("QQuickMenuItem")) {
            entries << item->property("text").toString();
            if (item->property("selected").toBool()) {
                checked << item->property("text").toString();
            }
        }
    }
    host->pressKey(Qt::Key_Escape);
    EXPECT_EQ(entries, QStringList({"All", "Uncategorized", "Engineering", "Finance", "Marketing"}));
    EXPECT_EQ(checked, QStringList({"All"}));

    chooseFilter("Marketing");
    EXPECT_EQ(rowTitles(), QStringList({"Brand guidelines", "Social media account"}));
    EXPECT_EQ(find("filterLabel")->property("text").toString(), "Marketing");
}

TEST_F(ListAndDetails, VaultWithoutOpenableItemsIsEmpty)
{
    serveOnlyItemsThatCannotBeOpened();
    revalidate();
    // The contents exist but hold no entries, which must read as an empty vault and not as a
    // search without results: no button to clear a filter is offered.
    EXPECT_EQ(model->contents()->entries().size(), 0u);
    EXPECT_TRUE(shows("No items yet"));
    EXPECT_FALSE(find("clearFilterButton"));
    EXPECT_TRUE(find("awaitingKeyNotice"));
}

TEST_F(ListAndDetails, DetailsShowValuesFieldsAndNotes)
{
    open("GitHub organization");
    // The order of the lines is part of the check. The recovery codes are masked just like the
    // password, and two separate lines bear the title "Notes".
    EXPECT_EQ(
        fieldLines(),
        QStringList({"Username: norv-admin", "Password: \u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022",
                     "Website: https://github.com/norv-example",
                     "Recovery codes: \u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022",
                     "Notes: Owner account of the organization.",
                     "Notes: Shared owner account; use it for billing and settings only."}));
    EXPECT_TRUE(shows("Engineering"));
    EXPECT_FALSE(find("notesPlaceholder"));
    host->click(find("backButton"));

    open("Build server");
    EXPECT_TRUE(find("notesPlaceholder"));
    EXPECT_TRUE(shows("No notes"));
    host->click(find("backButton"));

    open("Brand guidelines");
    // No user name line appears for an entry without one. The line break inside the first text
    // must reach the screen as it is.
    EXPECT_EQ(fieldLines(), QStringList({"Notes: Logo files live in the shared drive.\nUse the dark logo on "
                                         "light backgrounds.",
                                         "Notes: 品牌指南"}));
}

TEST_F(ListAndDetails, RevealShowsASecretUntilTheDetailsAreLeft)
{
    open("Build server");
    QQuickItem* password = find("passwordField");
    QQuickItem* value = password->findChild<QQuickItem*>("copyFieldValue");
    // While the value is masked, its accessible name is the field's title, not the bullets; once
    // revealed, it is the value itself.
    EXPECT_EQ(accessibleName(value), "Password");
    EXPECT_EQ(accessibleName(password->findChild<QQuickItem*>("revealButton")), "Show Password");
    host->click(password->findChild<QQuickItem*>("revealButton"));
    EXPECT_EQ(value->property("text").toString(), "ci-Demo-2026!deploy");
    EXPECT_EQ(accessibleName(value), "ci-Demo-2026!deploy");
    EXPECT_EQ(value->property("font").value<QFont>().family(), Desktop::fixedFontFamily());

    // A refresh must not hide what the user has revealed. The field is looked up again because the
    // refresh may have rebuilt the details.
    revalidate();
    EXPECT_EQ(find("passwordField")->findChild<QQuickItem*>("copyFieldValue")->property("text").toString(),
              "ci-Demo-2026!deploy");

    host->click(find("backButton"));
    open("Build server");
    // Always eight bullets, though this password has 19 characters, so the mask doesn't give away
    // the length.
    EXPECT_EQ(find("passwordField")->findChild<QQuickItem*>("copyFieldValue")->property("text").toString(),
              "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
}

TEST_F(ListAndDetails, CopyPutsTheValueOnTheClipboardUntilItIsCleared)
{
    open("Payroll portal");
    EXPECT_FALSE(find("copiedLabel"));
    host->click(find("passwordField")->findChild<QQuickItem*>("copyButton"));
    ASSERT_TRUE(clipboard->content.has_value());
    EXPECT_EQ(clipboard->content->value, "pay-Demo-2026");
    EXPECT_TRUE(clipboard->content->secret);
    EXPECT_TRUE(find("copiedLabel"));
    EXPECT_TRUE(shows("Copied"));

    // The second copy replaces the first, and the secret mark goes with the value: a user name
    // doesn't carry it.
    host->click(find("usernameField")->findChild<QQuickItem*>("copyButton"));
    EXPECT_EQ(clipboard->content->value, "finance@norv.example");
    EXPECT_FALSE(clipboard->content->secret);

    // The test moves the clock by hand, by exactly one interval, and tick() lets the model act on
    // it. Reaching the interval must be enough to clear the clipboard.
    steady.now += VaultModel::clipboardInterval;
    model->tick();
    settleAll();
    EXPECT_FALSE(clipboard->content.has_value());
    EXPECT_FALSE(find("copiedLabel"));
}

TEST_F(ListAndDetails, DetailsOfAnEntryThatVanishesGiveWayToTheList)
{
    // Looked up while the entry still exists; after the refresh below entryId() would throw.
    const std::string github = entryId("GitHub organization");
    open("GitHub organization");
    // A refresh without changes comes first, to show that refreshing alone doesn't close the
    // details. The later return to the list is then due to the missing item.
    revalidate();
    EXPECT_EQ(host->panel().screen(), Screen::Details);
    serveEditedState([&](nlohmann::json& state) {
        auto& items = state["items"];
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const nlohmann::json& item) { return item["id"] == github; }),
                    items.end());
    });
    revalidate();
    EXPECT_EQ(host->panel().screen(), Screen::List);
    EXPECT_FALSE(rowTitles().contains("GitHub organization"));
}

TEST_F(ListAndDetails, FilterOfACategoryThatVanishesFallsBackToAll)
{
    chooseFilter("Marketing");
    revalidate();
    EXPECT_EQ(host->panel().filterCategoryName(), "Marketing");
    EXPECT_EQ(rowTitles(), QStringList({"Brand guidelines", "Social media account"}));

    serveEditedState([](nlohmann::json& state) {
        auto& categories = state["categories"];
        // Only the category's record goes, picked by its level; the items filed under it stay in
        // the state.
        categories.erase(
            std::remove_if(categories.begin(), categories.end(),
                           [](const nlohmann::json& category) { return category["level"] == 2; }),
            categories.end());
    });
    revalidate();
    EXPECT_EQ(host->panel().filterKind(), PanelState::FilterKind::All);
    EXPECT_EQ(find("filterLabel")->property("text").toString(), "All");
    // Its items still open; they are filed under a category whose name is no longer known.
    EXPECT_EQ(rowTitles(), aliceTitles);
    // The category was all this subtitle had, so nothing is left of it.
    EXPECT_EQ(subtitleOf("Brand guidelines"), "");
}

} // namespace
