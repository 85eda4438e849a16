// Texts of the vault that carry markup are drawn as they are on every screen that shows them, and the panel
// fetches nothing they point at; no text of the panel is read as markup.
#include "controller/issue_keys.h"
#include "markup_vault.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <algorithm>

namespace {

using Screen = PanelState::Screen;

// Draws the panel and expects that none of its texts is read as markup.
void expectNoMarkup(PanelHost& host, const char* screen)
{
    host.grab();
    EXPECT_EQ(host.markupTexts(), QStringList()) << screen;
}

class MarkupTexts : public MarkupVaultTest {
protected:
    void SetUp() override
    {
        // As on a desktop with a mouse: controls follow the pointer, and tooltips show.
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        storeMarkup();
        show();
    }

    void TearDown() override
    {
        EXPECT_EQ(beacon.connections(), 0) << "the panel fetched what the texts point at";
        QGuiApplication::styleHints()->setUseHoverEffects(false);
    }

    // Draws the panel and expects `text` to be shown exactly as stored, by text items that draw plain text.
    void expectShownAsIs(const QString& text)
    {
        host->grab();
        const QList<QQuickItem*> items = host->shownTexts(text);
        EXPECT_FALSE(items.isEmpty()) << "not shown: " << text.toStdString();
        for (const QQuickItem* item : items) {
            EXPECT_EQ(item->property("textFormat").toInt(), Qt::PlainText) << text.toStdString();
        }
    }

    // Scrolls the view that holds `item` until it is in the middle, then points at it and waits for its
    // tooltip, `tip`.
    void hover(QQuickItem* item, const QString& tip)
    {
        ASSERT_TRUE(item);
        for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
            if (view->inherits("QQuickFlickable")) {
                const auto* content = view->property("contentItem").value<QQuickItem*>();
                const qreal y = item->mapToItem(content, QPointF(0, item->height() / 2)).y();
                view->setProperty("contentY", std::max(0.0, y - view->height() / 2));
                host->settle();
                break;
            }
        }
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseMove(&host->window(), centre.toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !host->shownTexts(tip).isEmpty(); }, 5000))
            << "no tooltip " << tip.toStdString();
        expectShownAsIs(tip);
    }

    void clickText(const QString& text)
    {
        const QList<QQuickItem*> items = host->shownTexts(text);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        host->click(items.front());
    }
};

TEST_F(MarkupTexts, ListShowsTitleAndSubtitleAsStored)
{
    const QString subtitle = username + QStringLiteral(" \u00B7 ") + category;
    ASSERT_TRUE(rowTitled(title));
    expectShownAsIs(title);
    expectShownAsIs(subtitle);
    EXPECT_EQ(accessibleName(rowTitled(title)), title + ", " + subtitle);
    expectNoMarkup(*host, "list");
}

TEST_F(MarkupTexts, FilterMenuAndButtonShowTheCategoryAsStored)
{
    host->openPopup(find("filterButton"), "filterMenu");
    expectShownAsIs(category);
    expectNoMarkup(*host, "filter menu");

    clickText(category);
    EXPECT_EQ(host->panel().filterCategoryName(), category);
    EXPECT_EQ(rowTitles(), QStringList({title}));
    QQuickItem* label = find("filterLabel");
    EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_TRUE(category.startsWith(label->property("text").toString().chopped(1)));
    EXPECT_EQ(accessibleDescription(find("filterButton")), category);
    hover(find("filterButton"), category);
    expectNoMarkup(*host, "filter button");
}

TEST_F(MarkupTexts, DetailsShowEveryValueAndNameAsStored)
{
    host->click(rowTitled(title));
    ASSERT_EQ(host->panel().screen(), Screen::Details);
    for (const QString& text :
         {title, category, username, website, notes, fieldName, fieldValue, description}) {
        expectShownAsIs(text);
    }
    QQuickItem* copyField = nullptr;
    for (QQuickItem* button : host->findAllVisible("copyButton")) {
        if (button->parentItem()->parentItem()->property("title").toString() == fieldName) {
            copyField = button;
        }
    }
    ASSERT_TRUE(copyField);
    EXPECT_EQ(accessibleName(copyField), "Copy " + fieldName);
    hover(copyField, "Copy " + fieldName);
    expectNoMarkup(*host, "details");
}

TEST_F(MarkupTexts, CategoryPickerShowsTheCategoryAsStored)
{
    host->click(find("newItemButton"));
    ASSERT_EQ(host->panel().screen(), Screen::NewItem);
    QQuickItem* picker = find("categoryPicker");
    host->click(picker);
    QObject* popup = picker->property("popup").value<QObject*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 5000));
    expectShownAsIs(category);
    expectNoMarkup(*host, "category picker");

    clickText(category);
    EXPECT_EQ(picker->property("displayText").toString(), category);
    EXPECT_EQ(picker->property("contentItem").value<QQuickItem*>()->property("text").toString(), category);
    expectNoMarkup(*host, "new item form");
}

// The screens without texts of the vault draw theirs plain too: nothing of the panel reads markup.
TEST_F(PanelTest, EveryScreenDrawsItsTextsPlain)
{
    show();
    expectNoMarkup(*host, "starting");
    await(model->start());
    expectNoMarkup(*host, "sign-in");
    model->open();
    await(model->login());
    settleAll();
    model->setIssue(IssueKey::unlock);
    settleAll();
    expectNoMarkup(*host, "unlock with an issue");

    await(model->unlock(alicePassword));
    settleAll();
    host->openPopup(find("menuButton"), "panelMenu");
    expectNoMarkup(*host, "panel menu");
    host->pressKey(Qt::Key_Escape);
    host->typeText("nothing like this");
    expectNoMarkup(*host, "no results");
    host->click(find("newCategoryButton"));
    expectNoMarkup(*host, "category form");
}

} // namespace
