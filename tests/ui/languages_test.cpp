// Every screen in every language offered, at the default text size and with the desktop's text larger, with
// no key ever shown in place of a text and every text of the language whole on the panel.
#include "panel_fixture.h"
#include "translation_tables.h"
#include "ui/translations.h"

#include <QGuiApplication>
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

struct Reading {
    std::string language;
    // The desktop's text size over the default one.
    double textScale;
};

class Languages : public PanelTest, public testing::WithParamInterface<Reading> {
protected:
    void SetUp() override
    {
        Translations::install(TranslationTables::locale(GetParam().language));
        QFont larger = defaultFont_;
        larger.setPointSizeF(defaultFont_.pointSizeF() * GetParam().textScale);
        QGuiApplication::setFont(larger);
    }
    void TearDown() override { QGuiApplication::setFont(defaultFont_); }

    // Remembers what the panel shows now and checks that no key is among it and that each text of the
    // language is whole: not elided, not wider than its item and inside the panel, and in a field (which
    // clips its text) not taller than the field either.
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
            const bool field = item->inherits("QQuickTextInput");
            if (!(field || item->inherits("QQuickText")) || !isShown(item) || !ownTexts.contains(text)) {
                return;
            }
            if (field) {
                const qreal room = item->height() - item->property("topPadding").toReal() -
                                   item->property("bottomPadding").toReal();
                EXPECT_LE(item->property("contentHeight").toReal(), room + 1) << where << ": " << text.toStdString();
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

    const QFont defaultFont_ = QGuiApplication::font();
    const QMap<QString, QString> table = TranslationTables::texts(GetParam().language);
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

// Every language at the default text size, and with the desktop's text half as large again.
std::vector<Reading> readings()
{
    std::vector<Reading> all;
    for (const double textScale : {1.0, 1.5}) {
        for (const std::string& language : TranslationTables::languages()) {
            all.push_back({language, textScale});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Panel, Languages, testing::ValuesIn(readings()), [](const auto& info) {
    return info.param.language + (info.param.textScale == 1.0 ? "" : "_LargerText");
});

} // namespace
