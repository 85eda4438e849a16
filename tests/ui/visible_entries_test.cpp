// The list model of the visible entries: rows come and go by insertion and removal, so that the list keeps
// the delegates of the rows that stay; new contents update the rows of the same entries.
#include "ui/visible_entries.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace {

// The category's id is derived from its name ("Mail" gives "c-Mail"), and must be built before the
// name is moved away.
VaultEntry entry(std::string id, std::string title, std::optional<std::string> category = std::nullopt)
{
    VaultEntry e;
    e.id = std::move(id);
    e.content.title = std::move(title);
    if (category) {
        e.categoryId = "c-" + *category;
        e.category = std::move(category);
    }
    return e;
}

VaultContents contents(std::vector<VaultEntry> entries)
{
    return VaultContents(std::move(entries), 0, {}, icu::Locale("en"));
}

// "mail" is in three titles but only two entries have the category Mail: Echo mail has none. That
// lets the tests tell a search from a category filter.
const VaultContents alpha = contents({entry("1", "Alpha mail", "Mail"), entry("2", "Bravo"),
                                      entry("3", "Charlie mail", "Mail"), entry("4", "Delta"),
                                      entry("5", "Echo mail")});

// Records the runs of rows the model reports, as first and last row, both inclusive. Tests clear
// the lists after the first fill so that only the change under test is compared.
class VisibleEntriesTest : public testing::Test {
protected:
    VisibleEntriesTest()
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex&, int first, int last) { inserted += {first, last}; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex&, int first, int last) { removed += {first, last}; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    }

    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row) {
            result << model.data(model.index(row), VisibleEntries::TitleRole).toString();
        }
        return result;
    }

    VisibleEntries model;
    // Declared after the model it watches, so that it is built later and destroyed earlier. In
    // fatal mode an inconsistent signal or index ends the run at once.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QList<QPair<int, int>> inserted;
    QList<QPair<int, int>> removed;
    int resets = 0;
};

TEST_F(VisibleEntriesTest, NarrowingRemovesOnlyTheRowsThatGo)
{
    model.setContents(&alpha, "", CategoryFilter::all());
    ASSERT_EQ(titles(), QStringList({"Alpha mail", "Bravo", "Charlie mail", "Delta", "Echo mail"}));
    const QPersistentModelIndex charlie = model.index(2);
    inserted.clear();

    model.setSelection("mail", CategoryFilter::all());
    EXPECT_EQ(titles(), QStringList({"Alpha mail", "Charlie mail", "Echo mail"}));
    // Each run is given in the rows as they stand at that moment: once Bravo is gone from row 1,
    // Delta has moved from row 3 to row 2.
    EXPECT_EQ(removed, (QList<QPair<int, int>>{{1, 1}, {2, 2}}));
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_EQ(resets, 0);
    // The persistent index follows its entry through the removal; a reset would have made it
    // invalid, and row() would be -1.
    EXPECT_EQ(charlie.row(), 1);

    removed.clear();
    model.setSelection("", CategoryFilter::all());
    // The same counting in reverse: Bravo returns at row 1, which pushes Charlie to 2, so Delta
    // goes in at 3.
    EXPECT_EQ(inserted, (QList<QPair<int, int>>{{1, 1}, {3, 3}}));
    EXPECT_TRUE(removed.isEmpty());
    EXPECT_EQ(charlie.row(), 2);
}

TEST_F(VisibleEntriesTest, ASwitchOfFilterRemovesAndInsertsRuns)
{
    model.setContents(&alpha, "", CategoryFilter::category("c-Mail"));
    ASSERT_EQ(titles(), QStringList({"Alpha mail", "Charlie mail"}));
    inserted.clear();
    // No entry is in both selections, so every old row goes and every new one comes, still without
    // a reset.
    model.setSelection("", CategoryFilter::uncategorized());
    EXPECT_EQ(titles(), QStringList({"Bravo", "Delta", "Echo mail"}));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.first()->id, "2");
}

TEST_F(VisibleEntriesTest, CountFollowsTheRows)
{
    QSignalSpy count(&model, &VisibleEntries::countChanged);
    model.setContents(&alpha, "", CategoryFilter::all());
    model.setSelection("mail", CategoryFilter::all());
    model.setSelection("mail", CategoryFilter::all());
    // The count goes from 0 to 5 and then from 5 to 3; repeating the same selection changes
    // nothing and must not signal.
    EXPECT_EQ(count.count(), 2);
    EXPECT_EQ(model.property("count").toInt(), 3);
}

TEST_F(VisibleEntriesTest, NewContentsKeepTheRowsOfEntriesThatStay)
{
    model.setContents(&alpha, "", CategoryFilter::all());
    const QPersistentModelIndex delta = model.index(3);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    inserted.clear();

    // Rows are matched by id, not by title or position: entry 6 is a new row though it takes
    // Bravo's place, while entry 3 stays and only changes its category.
    const VaultContents refreshed = contents({entry("1", "Alpha mail", "Mail"), entry("6", "Bravo two"),
                                              entry("3", "Charlie mail", "Post"), entry("4", "Delta")});
    model.setContents(&refreshed, "", CategoryFilter::all());
    EXPECT_EQ(titles(), QStringList({"Alpha mail", "Bravo two", "Charlie mail", "Delta"}));
    // Bravo goes, Bravo two comes in its place, Echo goes.
    EXPECT_EQ(removed, (QList<QPair<int, int>>{{1, 1}, {4, 4}}));
    // Echo was removed at row 4 and not 3 because this insertion had already filled the gap Bravo
    // left. Delta thus goes from row 3 to 2 and back to 3.
    EXPECT_EQ(inserted, (QList<QPair<int, int>>{{1, 1}}));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(delta.row(), 3);
    // Only Charlie's row shows something new, and one signal is all the refresh may send.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(2), VisibleEntries::SubtitleRole).toString(), "Post");
}

TEST_F(VisibleEntriesTest, EntriesInAnotherOrderResetTheRows)
{
    model.setContents(&alpha, "", CategoryFilter::all());
    // Entries 1 and 2 both stay but swap places, which keeping the remaining rows in order cannot
    // express, so here a reset is expected.
    const VaultContents reordered = contents({entry("2", "Bravo"), entry("1", "Alpha mail")});
    model.setContents(&reordered, "", CategoryFilter::all());
    EXPECT_EQ(titles(), QStringList({"Bravo", "Alpha mail"}));
    // Exactly one also shows that the first fill came as an insertion and not as a reset.
    EXPECT_EQ(resets, 1);
}

TEST_F(VisibleEntriesTest, NoContentsNoRows)
{
    model.setContents(&alpha, "", CategoryFilter::all());
    model.setContents(nullptr, "", CategoryFilter::all());
    EXPECT_EQ(model.rowCount(), 0);
    // With no rows there is no first entry, so callers have to check for null.
    EXPECT_EQ(model.first(), nullptr);
    // The selection can still change while there are no contents; the model must stay empty.
    model.setSelection("mail", CategoryFilter::all());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(VisibleEntriesTest, RolesCarryIdTitleAndSubtitle)
{
    model.setContents(&alpha, "", CategoryFilter::all());
    const QHash<int, QByteArray> roles = model.roleNames();
    // Delegates bind to this name, so renaming it here means renaming it in the QML that uses it.
    EXPECT_EQ(roles.value(VisibleEntries::IdRole), "entryId");
    EXPECT_EQ(model.data(model.index(0), VisibleEntries::IdRole).toString(), "1");
    EXPECT_EQ(model.data(model.index(0), VisibleEntries::SubtitleRole).toString(), "Mail");
    // Bravo has no category, so its subtitle is empty.
    EXPECT_EQ(model.data(model.index(1), VisibleEntries::SubtitleRole).toString(), "");
}

} // namespace
