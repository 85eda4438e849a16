// Update checks against a PackageKit stand-in on a private bus that serves as the system bus.
#include "backend/await_task.h"
#include "dbus_mock.h"
#include "desktop/packagekit_updates.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Outcome = PackageKitUpdates::Outcome;

const QString daemonPath = QStringLiteral("/org/freedesktop/PackageKit");
// A PackageKit package id: name, version, architecture and data, separated by semicolons.
const QString ourUpdate = QStringLiteral("norvvault;0.2.0-1;amd64;debian-bookworm");

// Puts the mock on the private bus under the service name that PackageKitUpdates looks for. The
// parameters reach the template as JSON and set what it offers and how it behaves. The service
// lasts as long as the returned object, so a test has to hold on to it.
std::unique_ptr<DbusMock> startPackageKit(const PrivateBus& bus,
                                          const nlohmann::json& parameters = nlohmann::json::object())
{
    return std::make_unique<DbusMock>(bus, PackageKitUpdates::service,
                                      QStringList{QStringLiteral("--system"), QStringLiteral("--template"),
                                                  QStringLiteral(DESKTOP_TEST_DIR "/packagekit_template.py"),
                                                  QStringLiteral("--parameters"),
                                                  QString::fromStdString(parameters.dump())});
}

// Gives each test a bus of its own and a checker that is not started yet, so the test decides
// whether the mock or the checker comes first. The order of construction matters: the application
// base, then the bus, then `updates`, which takes its connection from that bus.
class PackageKitUpdatesTest : public testing::Test, private WithApplication {
protected:
    PackageKitUpdatesTest()
        : updates(bus.connection(), QStringLiteral("0.1.0"), QStringLiteral("norvvault"))
    {
    }

    // Processes events while it polls, for up to 10 s, because the state follows from bus traffic.
    // False means the value did not come in that time.
    bool canCheckBecomes(bool value)
    {
        return QTest::qWaitFor([&] { return updates.canCheck() == value; }, 10000);
    }

    // Runs a check to its end and returns how it ended.
    std::optional<Outcome> check()
    {
        // Watches before the check begins, so that an early end is not missed.
        QSignalSpy ended(&updates, &PackageKitUpdates::checkEnded);
        updates.checkForUpdates();
        EXPECT_FALSE(updates.canCheck()) << "a second check could start while one runs";
        if (!QTest::qWaitFor([&] { return !ended.isEmpty(); }, 10000)) {
            // Equals no Outcome, so a check that does not end fails the caller's comparison.
            return std::nullopt;
        }
        return ended.takeFirst().at(0).value<Outcome>();
    }

    PrivateBus bus;
    PackageKitUpdates updates;
};

// The second update on offer merely begins with our name and must not be taken for ours: the
// package name has to match as a whole.
TEST_F(PackageKitUpdatesTest, NothingNewerForOurPackage)
{
    auto packageKit = startPackageKit(
        bus, {{"updates", {"libexample1;2.0-1;amd64;debian", "norvvault-devserver;0.3.0-1;amd64;debian"}}});
    // Even with the daemon present, no check is offered until start() has been called.
    EXPECT_FALSE(updates.canCheck()) << "before start";
    updates.start();
    ASSERT_TRUE(canCheckBecomes(true));
    EXPECT_EQ(check(), Outcome::upToDate);
    EXPECT_TRUE(updates.availableVersion().isEmpty());
    EXPECT_TRUE(updates.canCheck()) << "after the check";
    EXPECT_EQ(updates.installedVersion(), QStringLiteral("0.1.0"));
}

TEST_F(PackageKitUpdatesTest, NewerVersionFoundAndInstalledThroughPackageKit)
{
    auto packageKit =
        startPackageKit(bus, {{"updates", {"libexample1;2.0-1;amd64;debian", ourUpdate.toStdString()}}});
    updates.start();
    ASSERT_TRUE(canCheckBecomes(true));
    ASSERT_EQ(check(), Outcome::available);
    // The version is the second field of the package id: "norvvault;0.2.0-1;amd64;..." gives
    // "0.2.0-1".
    EXPECT_EQ(updates.availableVersion(), QStringLiteral("0.2.0-1"));

    QSignalSpy installed(&updates, &PackageKitUpdates::installEnded);
    updates.install();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !installed.isEmpty(); }, 10000));
    EXPECT_TRUE(installed.takeFirst().at(0).toBool());
    // Asks the mock, through its test interface, what the install request contained: the flags
    // first, then the package ids.
    const QStringList request =
        packageKit
            ->call(daemonPath, QStringLiteral("org.freedesktop.PackageKit.Test"), QStringLiteral("Installed"))
            .arguments()
            .at(0)
            .toStringList();
    // Only trusted packages, and exactly ours.
    EXPECT_EQ(request, (QStringList{QStringLiteral("2"), ourUpdate}));
    // A finished install uses up the update that was found.
    EXPECT_TRUE(updates.availableVersion().isEmpty());
}

// The update is on offer here too, but the failed refresh must keep it from being found: the check
// ends as failed, and install() has nothing to act on.
TEST_F(PackageKitUpdatesTest, FailedRefreshEndsTheCheckAsFailed)
{
    auto packageKit = startPackageKit(bus, {{"updates", {ourUpdate.toStdString()}}, {"refresh_exit", 2}});
    updates.start();
    ASSERT_TRUE(canCheckBecomes(true));
    EXPECT_EQ(check(), Outcome::failed);
    // A failure does not stand in the way of the next check.
    EXPECT_TRUE(updates.canCheck());
    QSignalSpy installed(&updates, &PackageKitUpdates::installEnded);
    updates.install();
    // That a signal does not come can only be shown by letting events run for a while.
    QTest::qWait(200);
    EXPECT_TRUE(installed.isEmpty()) << "install without a found update";
}

// The mock reports one running transaction from the beginning. After that the
// TransactionListChanged signal moves the state: an empty list allows a check, a list with one
// entry forbids it again.
TEST_F(PackageKitUpdatesTest, BusyDaemonOffersNoCheckUntilItsTransactionsEnd)
{
    auto packageKit = startPackageKit(bus, {{"running", {"/17_other"}}});
    updates.start();
    QTest::qWait(500);
    EXPECT_FALSE(updates.canCheck());
    QSignalSpy ended(&updates, &PackageKitUpdates::checkEnded);
    updates.checkForUpdates();
    QTest::qWait(200);
    EXPECT_TRUE(ended.isEmpty()) << "a check started while the daemon was busy";

    const QString interface = QStringLiteral("org.freedesktop.PackageKit");
    const QString changed = QStringLiteral("TransactionListChanged");
    packageKit->emitSignal(daemonPath, interface, changed, QStringLiteral("as"), {QStringList{}});
    EXPECT_TRUE(canCheckBecomes(true));
    packageKit->emitSignal(daemonPath, interface, changed, QStringLiteral("as"),
                           {QStringList{QStringLiteral("/18_other")}});
    EXPECT_TRUE(canCheckBecomes(false));
}

// start() comes before the service exists, so the checker has to notice the service appearing on
// the bus, and vanishing again when the mock is destroyed.
TEST_F(PackageKitUpdatesTest, AbsentPackageKitOffersNoCheckUntilItAppears)
{
    updates.start();
    QTest::qWait(500);
    EXPECT_FALSE(updates.canCheck());
    auto packageKit = startPackageKit(bus);
    EXPECT_TRUE(canCheckBecomes(true));
    packageKit.reset();
    EXPECT_TRUE(canCheckBecomes(false));
}

TEST(PackageKitUpdatesWithoutSystemBus, NeverOffersACheck)
{
    // The fixture would bring a bus along, so this test does without it and sets up only the
    // application.
    detail::application();
    // A QDBusConnection made from a name that nobody connected is a disconnected one.
    PackageKitUpdates updates(QDBusConnection(QStringLiteral("never connected")), QStringLiteral("0.1.0"),
                              QStringLiteral("norvvault"));
    QSignalSpy changed(&updates, &PackageKitUpdates::canCheckChanged);
    updates.start();
    updates.checkForUpdates();
    QTest::qWait(200);
    EXPECT_FALSE(updates.canCheck());
    // canCheck() is false from the beginning to the end, so there is no change to announce.
    EXPECT_TRUE(changed.isEmpty());
}

} // namespace
