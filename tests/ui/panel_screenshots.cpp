// Renders every screen of the panel into PNG files: each phase, the list, its empty and no-result states,
// details with a revealed secret, both forms, the menus and an issue notice, and the screens of a vault whose
// texts carry markup, in every language offered, light and dark, at the screen scale of the environment
// (QT_SCALE_FACTOR) and the desktop's text size times $NORVVAULT_TEXT_SCALE (default 1). Run by
// tools/panel-screenshots; the folder is $NORVVAULT_SCREENSHOTS (default /tmp/norvvault-screenshots).
#include "markup_vault.h"
#include "translation_tables.h"
#include "ui/translations.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

namespace {

// Sets the colours explicitly, so the dark pictures do not depend on the desktop's theme.
QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2d, 0x2d, 0x2d);
    const QColor text(0xee, 0xee, 0xee);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4a));
    palette.setColor(QPalette::Midlight, QColor(0x3f, 0x3f, 0x3f));
    palette.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
    palette.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x8a));
    palette.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::ToolTipText, text);
    // Setting a role without a group sets it for all groups, Disabled included, so these three
    // have to follow the general colours.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

struct Look {
    std::string language;
    bool dark;
};

// Every language offered, light and dark.
std::vector<Look> looks()
{
    // Two languages would give four looks, and each test below then runs four times.
    std::vector<Look> all;
    for (const std::string& language : TranslationTables::languages()) {
        all.push_back({language, false});
        all.push_back({language, true});
    }
    return all;
}

// Runs each test once per look. Language, palette and font belong to the whole application, so the
// constructor sets them before a test makes its first view, and the destructor puts palette and
// font back for the next look.
class Screenshots : public MarkupVaultTest, public testing::WithParamInterface<Look> {
protected:
    Screenshots()
        : folder_(qEnvironmentVariable("NORVVAULT_SCREENSHOTS", "/tmp/norvvault-screenshots"))
    {
        QDir().mkpath(folder_);
        // The base fixture has already installed English by now; this replaces it.
        Translations::install(TranslationTables::locale(GetParam().language));
        QGuiApplication::setPalette(GetParam().dark ? darkPalette() : QPalette());
        QFont larger = defaultFont_;
        // With a default font of 10 points and a scale of 1.5, the panel is drawn with 15 points.
        larger.setPointSizeF(defaultFont_.pointSizeF() * textScale_);
        QGuiApplication::setFont(larger);
    }
    ~Screenshots() override
    {
        // Runs before the base fixture's destructor, so the last view still exists while the
        // defaults return.
        QGuiApplication::setPalette(QPalette());
        QGuiApplication::setFont(defaultFont_);
    }

    void shoot(const char* screen)
    {
        host->settle();
        const QImage image = host->grab();
        const QString text = textScale_ == 1 ? QString() : QStringLiteral("-text%1x").arg(textScale_);
        // English, light, at a pixel ratio of 2 and a text scale of 1.5 gives
        // en-light-2x-text1.5x-05-list.png; at a text scale of 1 it is en-light-2x-05-list.png.
        // Looks and scales can thus share one folder without overwriting each other.
        const QString name =
            QStringLiteral("%1-%2-%3x%4-%5.png")
                .arg(QString::fromStdString(GetParam().language), GetParam().dark ? "dark" : "light")
                .arg(host->window().devicePixelRatio())
                .arg(text, QString::fromLatin1(screen));
        // A picture that cannot be written fails the test but lets the remaining screens be taken.
        EXPECT_TRUE(image.save(folder_ + u'/' + name)) << name.toStdString();
    }

    void freshModel(bool withBackend = true)
    {
        // The view goes first because it is bound to the model replaced below. Emptying the
        // keychain keeps the new model from resuming the earlier sign-in.
        host.reset();
        await(keychain.remove());
        model = newModel(withBackend);
    }

private:
    QString folder_;
    // Initialised before the constructor's body changes the application font, so it holds the
    // unscaled one. Scaling starts from it each time and does not add up over the looks.
    const QFont defaultFont_ = QGuiApplication::font();
    // The desktop's text size over the default one: $NORVVAULT_TEXT_SCALE, else 1.
    const double textScale_ = qEnvironmentVariableIsSet("NORVVAULT_TEXT_SCALE")
                                  ? qEnvironmentVariable("NORVVAULT_TEXT_SCALE").toDouble()
                                  : 1.0;
};

// The numbers in the picture names are not the order of the run. Setup and the unavailable vault
// come first, each on a model of its own; the rest follows one model from its start to its
// closing, each step relying on the state the previous one left.
TEST_P(Screenshots, EveryScreen)
{
    signedIn(DevServer::erin);
    show();
    shoot("14-setup");
    freshModel(false);
    await(model->start());
    show();
    shoot("15-unavailable");
    freshModel();

    // Shown before start(), since the starting screen is gone once the awaited start has ended.
    show();
    shoot("01-starting");
    await(model->start());
    shoot("02-sign-in");

    model->open();
    await(model->login());
    settleAll();
    host->typeText("not the password");
    host->pressKey(Qt::Key_Return);
    settleAll();
    shoot("03-unlock-with-issue");
    // Clears the notice only, so that both pictures show the same locked phase.
    model->setIssue({});
    shoot("04-unlock");

    await(model->unlock(alicePassword));
    settleAll();
    shoot("05-list");
    host->openPopup(find("filterButton"), "filterMenu");
    shoot("06-filter-menu");
    // An open menu would take the next click, so it is closed before another button is used.
    host->pressKey(Qt::Key_Escape);
    host->openPopup(find("menuButton"), "panelMenu");
    shoot("07-panel-menu");
    host->pressKey(Qt::Key_Escape);
    host->click(find("searchField"));
    host->typeText("nothing like this");
    shoot("08-no-results");
    // Without this the search text would go on narrowing the list, and the filtered picture would
    // show no rows.
    host->panel().clearSearchAndFilter();
    host->panel().setFilterCategory(QString::fromStdString(model->contents()->categories().front().id));
    shoot("09-filtered");
    host->panel().clearSearchAndFilter();
    host->settle();

    host->click(rowTitled("GitHub organization"));
    ASSERT_EQ(host->panel().screen(), PanelState::Screen::Details);
    // Looked up inside the field, because buttons of this name can occur in more than one field.
    host->click(find("passwordField")->findChild<QQuickItem*>("revealButton"));
    host->click(find("usernameField")->findChild<QQuickItem*>("copyButton"));
    shoot("10-details-revealed");
    host->click(find("backButton"));

    host->click(find("newItemButton"));
    // Typed without a click on an input: this counts on the new form giving its first input the
    // focus.
    host->typeText("Staging database");
    host->click(find("usernameInput"));
    host->typeText("stage");
    host->click(find("generateButton"));
    shoot("11-new-item");
    host->click(find("websiteInput"));
    // An address of this kind makes the save fail, so the form stays open with its message for the
    // picture.
    host->typeText("ftp://files");
    host->click(find("saveButton"));
    settleAll();
    shoot("12-new-item-refused");
    host->click(find("cancelButton"));

    host->click(find("newCategoryButton"));
    host->typeText("Research and development");
    shoot("13-new-category");
    host->click(find("cancelButton"));

    // Comes last, because the edited state goes on answering later reads and the list has no rows
    // from here on.
    serveOnlyItemsThatCannotBeOpened();
    revalidate();
    shoot("16-empty");
    model->close();
    shoot("17-checking");
}

TEST_P(Screenshots, MarkupTexts)
{
    storeMarkup();
    show();
    shoot("18-markup-list");
    host->openPopup(find("filterButton"), "filterMenu");
    shoot("19-markup-filter-menu");
    host->pressKey(Qt::Key_Escape);
    host->click(rowTitled(title));
    ASSERT_EQ(host->panel().screen(), PanelState::Screen::Details);
    shoot("20-markup-details");
    host->click(find("backButton"));
    host->click(find("newItemButton"));
    QQuickItem* picker = find("categoryPicker");
    host->click(picker);
    // The picker's popup is reached through its own property and not by object name, so
    // openPopup() cannot wait for it.
    QObject* popup = picker->property("popup").value<QObject*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 5000));
    shoot("21-markup-category-picker");
    // Counted after the last picture, so it covers the list, the menu, the details and the picker
    // together.
    EXPECT_EQ(beacon.connections(), 0);
}

// GoogleTest accepts only letters, digits and underscores in these names: "en" in dark becomes
// enDark.
INSTANTIATE_TEST_SUITE_P(Panel, Screenshots, testing::ValuesIn(looks()), [](const auto& info) {
    return info.param.language + (info.param.dark ? "Dark" : "Light");
});

} // namespace
