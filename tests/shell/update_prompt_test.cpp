// What the user is told after an update check, with a PackageKit stand-in on a private bus.
#include "desktop/dbus_mock.h"
#include "desktop/packagekit_updates.h"
#include "shell/update_prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString ourUpdate = QStringLiteral("norvvault;0.2.0-1;amd64;debian-bookworm");

// The message box on the screen whose text contains `words`, once there is one.
QMessageBox* shownMessage(const QString& words)
{
    QMessageBox* found = nullptr;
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

class UpdatePromptTest : public testing::Test {
protected:
    void started(const QStringList& updates)
    {
        packageKit = std::make_unique<DbusMock>(
            bus, PackageKitUpdates::service,
            QStringList{
                QStringLiteral("--system"), QStringLiteral("--template"),
                QStringLiteral(DESKTOP_TEST_DIR "/packagekit_template.py"), QStringLiteral("--parameters"),
                QStringLiteral("{\"updates\": [\"%1\"]}").arg(updates.join(QStringLiteral("\", \"")))});
        checker.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return checker.canCheck(); }, 10000));
    }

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
    install->click();
    EXPECT_TRUE(shownMessage(QStringLiteral("The update is installed")));
}

TEST_F(UpdatePromptTest, SaysWhenTheProgramIsUpToDate)
{
    started({QStringLiteral("libexample1;2.0-1;amd64;debian")});
    checker.checkForUpdates();
    EXPECT_TRUE(shownMessage(QStringLiteral("NORV Vault 0.1.0 is up to date")));
}

} // namespace
