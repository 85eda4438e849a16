// Every screen in English and in German, with no key ever shown in place of a text.
#include "panel_fixture.h"
#include "ui/translations.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using Screen = PanelState::Screen;

QSet<QString> allKeys()
{
    QFile file(QStringLiteral(UI_SOURCE_DIR "/translations/norvvault_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> keys;
    const QRegularExpression id(QStringLiteral(R"re(<message id="([^"]+)")re"));
    for (const QRegularExpressionMatch& match : id.globalMatch(QString::fromUtf8(file.readAll()))) {
        keys.insert(match.captured(1));
    }
    return keys;
}

struct Language {
    const char* name;
    const char* locale;
    // Texts that the walk must meet: signed out, locked, unlocked list, details, forms, menu.
    QStringList expected;
};

class Languages : public PanelTest, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override { Translations::install(QLocale(QString::fromLatin1(GetParam().locale))); }

    // Remembers what the panel shows now and checks that no key is among it.
    void look(const char* where)
    {
        const QStringList shown = texts();
        for (const QString& text : shown) {
            EXPECT_FALSE(keys.contains(text)) << where << ": " << text.toStdString();
        }
        seen += shown;
    }

    const QSet<QString> keys = allKeys();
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

    for (const QString& text : GetParam().expected) {
        EXPECT_TRUE(seen.contains(text)) << text.toStdString() << " among " << seen.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panel, Languages,
    testing::Values(Language{"English",
                             "en_US",
                             {"Sign in with browser",
                              "Vault locked",
                              "Unlock",
                              "Master password",
                              "Wrong master password, or the vault could not be decrypted.",
                              "Search",
                              "All",
                              "Open web vault",
                              "Sign out",
                              "Quit NORV Vault",
                              "No matching items",
                              "Back",
                              "Notes",
                              "New item",
                              "Title",
                              "Uncategorized",
                              "Save",
                              "Cancel",
                              "New category",
                              "Category name"}},
                    Language{"German",
                             "de_DE",
                             {"Im Browser anmelden",
                              "Tresor gesperrt",
                              "Entsperren",
                              "Master-Passwort",
                              "Falsches Master-Passwort, oder der Tresor ließ sich nicht entschlüsseln.",
                              "Suchen",
                              "Alle",
                              "Web-Tresor öffnen",
                              "Abmelden",
                              "NORV Vault beenden",
                              "Keine passenden Einträge",
                              "Zurück",
                              "Notizen",
                              "Neuer Eintrag",
                              "Titel",
                              "Ohne Kategorie",
                              "Speichern",
                              "Abbrechen",
                              "Neue Kategorie",
                              "Name der Kategorie"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
