// What the user is told while an update check runs and after it, with a PackageKit stand-in on a private
// bus.
#include "desktop/dbus_mock.h"
#include "desktop/packagekit_updates.h"
#include "shell/update_prompt.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A PackageKit package id has four fields split by semicolons: name, version, architecture and
// repository data. The name is the one the fixture gives the checker, and 0.2.0-1 is newer than
// the installed 0.1.0 it is told about.
const QString ourUpdate = QStringLiteral("norvvault;0.2.0-1;amd64;debian-bookworm");

// The message box on the screen whose text contains `words`, once there is one.
QMessageBox* shownMessage(const QString& words)
{
    QMessageBox* found = nullptr;
    // qWaitFor keeps the event loop running between calls of the lambda, so bus replies and new
    // windows can arrive during the wait. The result is not needed: after a timeout `found` is
    // still null, which the callers assert on.
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible() && box->text().contains(words)) {
                    found = box;
                    return true;
                }
            }
            return false;
        },
        10000);
    return found;
}

// The label of the progress window on the screen; empty when none is shown.
QString shownProgress()
{
    // Looks once and does not wait, so a test that calls this right after checkForUpdates() or
    // install() requires the window to be visible by the time that call returns.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        if (progress && progress->isVisible()) {
            return progress->labelText();
        }
    }
    return {};
}

QStringList buttonTexts(const QMessageBox* box)
{
    QStringList texts;
    for (const QAbstractButton* button : box->buttons()) {
        texts << button->text();
    }
    // Sorted so that the expected list does not depend on the order in which the box returns its
    // buttons.
    texts.sort();
    return texts;
}

class UpdatePromptTest : public testing::Test {
protected:
    // Language and top-level widgets belong to the whole process, so both are reset here;
    // otherwise the next test could find this one's message box. The fixture's members still exist
    // at this point.
    ~UpdatePromptTest() override
    {
        Translations::install(QLocale(QLocale::English));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
    }

    // `refreshExit` is the exit code of the package lists' refresh; 1 is success.
    void started(const QStringList& updates, int refreshExit = 1)
    {
        // The ids go into the JSON unescaped, so they must hold no quotes or backslashes. Joining
        // puts quotes and a comma between them: a and b give ["a", "b"].
        packageKit = std::make_unique<DbusMock>(
            bus, PackageKitUpdates::service,
            QStringList{QStringLiteral("--system"), QStringLiteral("--template"),
                        QStringLiteral(DESKTOP_TEST_DIR "/packagekit_template.py"),
                        QStringLiteral("--parameters"),
                        QStringLiteral("{\"updates\": [\"%1\"], \"refresh_exit\": %2}")
                            .arg(updates.join(QStringLiteral("\", \"")))
                            .arg(refreshExit)});
        checker.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return checker.canCheck(); }, 10000));
    }

    // The order matters: the checker is built on the bus connection and the prompt on the checker,
    // and destruction runs the other way round. `packageKit` stays null until started() is called.
    PrivateBus bus;
    std::unique_ptr<DbusMock> packageKit;
    PackageKitUpdates checker{bus.connection(), QStringLiteral("0.1.0"), QStringLiteral("norvvault")};
    UpdatePrompt prompt{checker};
};

TEST_F(UpdatePromptTest, OffersTheNewerVersionAndInstallsItWhenAsked)
{
    started({ourUpdate});
    checker.checkForUpdates();
    QMessageBox* offer = shownMessage(QStringLiteral("0.2.0-1"));
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->text().contains(QStringLiteral("0.1.0")));
    QAbstractButton* install = nullptr;
    for (QAbstractButton* button : offer->buttons()) {
        if (button->text() == QStringLiteral("Install")) {
            install = button;
        }
    }
    ASSERT_TRUE(install);
    // Goes through the button, so this covers the prompt's own way from the answer to the install;
    // other tests call install() on the checker.
    install->click();
    EXPECT_TRUE(shownMessage(QStringLiteral("The update is installed")));
}

TEST_F(UpdatePromptTest, SaysWhenTheProgramIsUpToDate)
{
    // The update list is not empty, but its one package has another name than the checker's, so it
    // must not be offered.
    started({QStringLiteral("libexample1;2.0-1;amd64;debian")});
    checker.checkForUpdates();
    EXPECT_TRUE(shownMessage(QStringLiteral("NORV Vault 0.1.0 is up to date")));
}

TEST_F(UpdatePromptTest, ShowsTheCheckAndTheInstallWorkingUntilTheyEnd)
{
    started({ourUpdate});
    checker.checkForUpdates();
    EXPECT_EQ(shownProgress(), QStringLiteral("Checking for updates…"));
    QMessageBox* offer = shownMessage(QStringLiteral("0.2.0-1"));
    ASSERT_TRUE(offer);
    EXPECT_EQ(shownProgress(), QString());
    // Started on the checker and not with the button, so the progress window has to follow the
    // checker's state instead of the click.
    checker.install();
    EXPECT_EQ(shownProgress(), QStringLiteral("Installing the update…"));
    EXPECT_TRUE(shownMessage(QStringLiteral("The update is installed")));
    EXPECT_EQ(shownProgress(), QString());
}

TEST_F(UpdatePromptTest, AFailedRefreshEndsTheProgressWithTheFailure)
{
    // An update is listed here too, but the refresh ends with 2 instead of the success code 1.
    started({ourUpdate}, 2);
    checker.checkForUpdates();
    EXPECT_EQ(shownProgress(), QStringLiteral("Checking for updates…"));
    EXPECT_TRUE(shownMessage(QStringLiteral("could not check for updates")));
    EXPECT_EQ(shownProgress(), QString());
}

TEST_F(UpdatePromptTest, SpeaksTheLanguageOfTheProgram)
{
    Translations::install(QLocale(QStringLiteral("de_DE")));
    started({ourUpdate});
    checker.checkForUpdates();
    EXPECT_EQ(shownProgress(), QStringLiteral("Nach Updates wird gesucht…"));
    QMessageBox* offer = shownMessage(QStringLiteral("0.2.0-1"));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->text(),
              QStringLiteral("NORV Vault 0.2.0-1 ist verfügbar; installiert ist Version 0.1.0."));
    EXPECT_EQ(buttonTexts(offer), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Installieren")}));
    checker.install();
    EXPECT_EQ(shownProgress(), QStringLiteral("Das Update wird installiert…"));
    EXPECT_TRUE(shownMessage(QStringLiteral("Das Update ist installiert.")));
}

} // namespace
