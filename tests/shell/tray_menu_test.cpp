// The tray item's context menu speaks the language of the program's texts.
#include "shell/tray_item.h"
#include "ui/translations.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

QStringList menuTexts(const TrayItem& tray)
{
    QStringList texts;
    // Separators are actions too and would put entries without a label between the expected texts.
    for (const QAction* action : tray.menu().actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

class TrayMenu : public testing::Test {
protected:
    // The installed language outlives the test, so later tests in this process would otherwise run
    // in Japanese, the last case.
    ~TrayMenu() override { Translations::install(QLocale(QLocale::English)); }
};

TEST_F(TrayMenu, ActionsAreInTheLanguageOfTheLocale)
{
    const std::pair<const char*, QStringList> cases[]{
        {"en_US", {"Show NORV Vault", "Lock Now", "Quit NORV Vault"}},
        {"de_DE", {"NORV Vault anzeigen", "Jetzt sperren", "NORV Vault beenden"}},
        {"ja_JP", {"NORV Vault を表示", "今すぐロック", "NORV Vault を終了"}},
    };
    for (const auto& [locale, texts] : cases) {
        Translations::install(QLocale(QString::fromLatin1(locale)));
        // A new item for each locale, made after the language is installed: the test does not ask
        // an existing menu to change its texts.
        const TrayItem tray;
        EXPECT_EQ(menuTexts(tray), texts) << locale;
    }
}

} // namespace
