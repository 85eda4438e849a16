// The list model of the visible entries under a ListView that has delegates for a few rows only: whatever
// runs of rows the model reports, a copy kept from its signals alone ends as the filtered rows in order,
// rows past the view's delegates cost a few signals in all, and the delegates of rows that stay are kept.
#include "ui/visible_entries.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace {

constexpr int entryCount = 1000;
constexpr int rowHeight = 20;

// "Item 000" to "Item 999": every digit query picks rows scattered over the whole list.
const VaultContents& numbered()
{
    static const VaultContents contents = [] {
        std::vector<VaultEntry> entries;
        for (int i = 0; i < entryCount; ++i) {
            VaultEntry e;
            e.id = std::to_string(i);
            e.content.title = QStringLiteral("Item %1").arg(i, 3, 10, QChar('0')).toStdString();
            entries.push_back(std::move(e));
        }
        return VaultContents(std::move(entries), 0, {}, icu::Locale("en"));
    }();
    return contents;
}

QStringList titlesContaining(const QString& query)
{
    QStringList titles;
    for (const VaultEntry& entry : numbered().entries()) {
        const QString title = QString::fromStdString(entry.content.title);
        if (title.contains(query)) {
            titles << title;
        }
    }
    return titles;
}

class VisibleEntriesInView : public testing::Test {
protected:
    VisibleEntriesInView()
    {
        QQmlComponent component(window.engine());
        component.setData(R"(
            import QtQuick
            ListView {
                width: 200
                height: 100
                cacheBuffer: 0
                delegate: Rectangle {
                    required property string title
                    width: 200
                    height: 20
                }
            })",
                          QUrl());
        list = qobject_cast<QQuickItem*>(component.create());
        list->setParentItem(window.contentItem());
        list->setProperty("model", QVariant::fromValue(&model));
        model.setView(list);
        window.resize(200, 100);
        window.show();
        shown = QTest::qWaitForWindowExposed(&window);

        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row) {
                                 copy.insert(row, title(row));
                             }
                             ++runs;
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex&, int first, int last) {
                             copy.remove(first, last - first + 1);
                             ++runs;
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        model.setContents(&numbered(), "", CategoryFilter::all());
    }

    ~VisibleEntriesInView() override { delete list; }

    QString title(int row) const
    {
        return model.data(model.index(row), VisibleEntries::TitleRole).toString();
    }

    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row) {
            result << title(row);
        }
        return result;
    }

    // Shows `query` with the view caught up, then forgets the signals so far.
    void start(const QString& query)
    {
        model.setSelection(query.toStdString(), CategoryFilter::all());
        catchUp();
        copy = titles();
        runs = 0;
    }

    void catchUp() const
    {
        QCoreApplication::processEvents();
        list->ensurePolished();
    }

    QQuickItem* delegateOf(const QString& wanted) const
    {
        const int row = static_cast<int>(titles().indexOf(wanted));
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
        return item;
    }

    QQuickView window;
    VisibleEntries model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QQuickItem* list = nullptr;
    bool shown = false;
    QStringList copy;
    int runs = 0;
    int resets = 0;
};

struct QueryChange {
    const char* before;
    const char* after;
};

class QueryChanges : public VisibleEntriesInView, public testing::WithParamInterface<QueryChange> {};

TEST_P(QueryChanges, EndWithTheFilteredRowsInOrderInFewSignals)
{
    ASSERT_TRUE(shown);
    start(GetParam().before);
    ASSERT_EQ(copy, titlesContaining(GetParam().before));

    model.setSelection(GetParam().after, CategoryFilter::all());
    const QStringList expected = titlesContaining(GetParam().after);
    EXPECT_EQ(titles(), expected);
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(resets, 0);
    // Row by row these changes take from one to several hundred runs; the view has delegates for a few
    // rows, and only those move one by one.
    EXPECT_LE(runs, 24);
}

INSTANTIATE_TEST_SUITE_P(VisibleEntriesInView, QueryChanges,
                         testing::Values(QueryChange{"", "1"}, QueryChange{"1", "12"}, QueryChange{"12", "1"},
                                         QueryChange{"1", ""}, QueryChange{"12", "3"}, QueryChange{"", "99"},
                                         QueryChange{"", "Item"}, QueryChange{"", "none"},
                                         QueryChange{"none", "5"}, QueryChange{"0", "00"}));

struct KeptDelegate {
    const char* before;
    const char* after;
    int shownFrom;
    const char* staying;
};

class KeptDelegates : public VisibleEntriesInView, public testing::WithParamInterface<KeptDelegate> {};

TEST_P(KeptDelegates, ARowThatStaysInViewKeepsItsDelegate)
{
    ASSERT_TRUE(shown);
    start(GetParam().before);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, GetParam().shownFrom), Q_ARG(int, 0));
    catchUp();
    QQuickItem* const staying = delegateOf(GetParam().staying);
    ASSERT_TRUE(staying);

    model.setSelection(GetParam().after, CategoryFilter::all());
    catchUp();
    EXPECT_EQ(delegateOf(GetParam().staying), staying);
    EXPECT_EQ(staying->property("title").toString(), GetParam().staying);
}

// The view shows five rows from `shownFrom` (positioned at its beginning, mode 0).
INSTANTIATE_TEST_SUITE_P(VisibleEntriesInView, KeptDelegates,
                         testing::Values(KeptDelegate{"", "1", 0, "Item 001"},
                                         KeptDelegate{"1", "12", 0, "Item 012"},
                                         KeptDelegate{"12", "1", 0, "Item 012"},
                                         KeptDelegate{"", "5", 500, "Item 502"},
                                         KeptDelegate{"0", "", 0, "Item 004"}));

} // namespace
