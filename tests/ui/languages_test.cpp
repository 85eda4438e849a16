// Every screen in every language offered, with no key ever shown in place of a text and every text of the
// language whole on the panel.
#include "panel_fixture.h"
#include "translation_tables.h"
#include "ui/translations.h"

#include <functional>

namespace {

using Screen = PanelState::Screen;

// Keys whose texts the walk must meet: signed out, locked, unlocked list, details, forms, menu.
const QStringList expectedKeys{"signIn.action", "unlock.title", "unlock.action", "unlock.password",
                               "error.unlock",  "search",       "filter.all",    "web",
                               "signOut",       "quit",         "noResults",     "back",
                               "notes",         "new.title",    "field.title",   "uncategorized",
                               "save",          "cancel",       "newCategory",   "categoryName"};

void eachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    visit(item);
    for (QQuickItem* child : item->childItems()) {
        eachItem(child, visit);
    }
}

class Languages : public PanelTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { Translations::install(TranslationTables::locale(GetParam())); }

    // Remembers what the panel shows now and checks that no key is among it and that each text of the
    // language is whole: not elided, not wider than its item and inside the panel.
    void look(const char* where)
    {
        const QStringList shown = texts();
        for (const QString& text : shown) {
            EXPECT_FALSE(table.contains(text)) << where << ": " << text.toStdString();
        }
        seen += shown;
        const qreal panelWidth = host->window().width();
        eachItem(host->window().contentItem(), [&](QQuickItem* item) {
            const QString text = item->property("text").toString();
            if (!item->inherits("QQuickText") || !isShown(item) || !ownTexts.contains(text)) {
                return;
            }
            const qreal width = std::max(item->width(), item->property("contentWidth").toReal());
            const QRectF onPanel = item->mapRectToScene(QRectF(0, 0, width, item->height()));
            EXPECT_FALSE(item->property("truncated").toBool()) << where << ": " << text.toStdString();
            EXPECT_LE(item->property("contentWidth").toReal(), item->width() + 1)
                << where << ": " << text.toStdString();
            EXPECT_GE(onPanel.left(), -0.5) << where << ": " << text.toStdString();
            EXPECT_LE(onPanel.right(), panelWidth + 0.5) << where << ": " << text.toStdString();
        });
    }

    const QMap<QString, QString> table = TranslationTables::texts(GetParam());
    const QSet<QString> ownTexts{table.cbegin(), table.cend()};
    QStringList seen;
};

TEST_P(Languages, EveryScreenShowsTextsOfTheLanguage)
{
    await(model->start());
    show();
    look("signed out");
    model->open();
    await(model->login());
    settleAll();
    look("locked");
    host->typeText("wrong");
    host->pressKey(Qt::Key_Return);
    settleAll();
    look("failed unlock");
    await(model->unlock(alicePassword));
    settleAll();
    look("list");
    host->openPopup(find("menuButton"), "panelMenu");
    look("menu");
    host->pressKey(Qt::Key_Escape);
    host->click(find("searchField"));
    host->typeText("zzz");
    look("no results");
    host->panel().clearSearchAndFilter();
    host->pressKey(Qt::Key_Return);
    look("details");
    host->click(find("backButton"));
    host->click(find("newItemButton"));
    look("new item");
    host->click(find("cancelButton"));
    host->click(find("newCategoryButton"));
    look("new category");

    for (const QString& key : expectedKeys) {
        const QString text = table.value(key);
        EXPECT_TRUE(seen.contains(text)) << text.toStdString() << " among " << seen.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, Languages, testing::ValuesIn(TranslationTables::languages()),
                         [](const auto& info) { return info.param; });

} // namespace
