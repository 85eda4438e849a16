// The start-at-login setting as the desktop sees it: the entry validates, and the desktop's own launcher
// (GIO, as session managers use it) starts exactly our program from it, whatever its path holds.
#include "desktop/autostart_entry.h"
#include "support/temporary_directory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString text(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

int run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForFinished(30000);
    // A program ended by a crash gives -1, so its exit code is not mistaken for a result.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Starts the entry with GIO and waits until its program has run.
bool launchedByTheDesktop(const QString& entry)
{
    // The Python script exits with 0 only if GIO accepts the file as an entry and launches it. The
    // entry's path arrives as sys.argv[1], so it needs no quoting inside the script.
    return run(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QStringLiteral("import sys, gi\n"
                                                     "gi.require_version('Gio', '2.0')\n"
                                                     "from gi.repository import Gio\n"
                                                     "app = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
                                                     "sys.exit(0 if app and app.launch([], None) else 1)\n"),
                entry}) == 0;
}

class AutostartEntryTest : public testing::TestWithParam<const char*> {};

TEST_P(AutostartEntryTest, DesktopStartsExactlyThisProgramFromTheEntry)
{
    const TemporaryDirectory scratch;
    const QString folder = text(scratch.path() / "config" / "autostart");
    const QString programFolder = text(scratch.path()) + u'/' + QString::fromUtf8(GetParam());
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const QString program = programFolder + QStringLiteral("/norvvault");
    const QString marker = text(scratch.path() / "started");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marker).toUtf8());
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    AutostartEntry entry(folder, QStringLiteral("der.orezuzira.vadoz.aro"), program);
    // The spy counts over the whole test: one signal for turning the setting on, and a second for
    // turning it off at the end.
    QSignalSpy changed(&entry, &StartAtLogin::enabledChanged);
    EXPECT_FALSE(entry.enabled());
    ASSERT_TRUE(entry.setEnabled(true));
    EXPECT_TRUE(entry.enabled());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(entry.path(), folder + QStringLiteral("/der.orezuzira.vadoz.aro.desktop"));
    EXPECT_EQ(run(QStringLiteral("desktop-file-validate"), {entry.path()}), 0);

    ASSERT_TRUE(launchedByTheDesktop(entry.path()));
    // GIO returns once the program is started, not when it has finished, so the marker is awaited
    // for up to 100 times 50 ms, or 5 seconds.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i) {
        QThread::msleep(50);
    }
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << "the program did not start";
    EXPECT_EQ(started.readAll().trimmed(), "0") << "the program got arguments it was not given";

    ASSERT_TRUE(entry.setEnabled(false));
    EXPECT_FALSE(entry.enabled());
    EXPECT_FALSE(QFile::exists(entry.path()));
    EXPECT_EQ(changed.count(), 2);
}

// The folder names hold a space and the characters that stay special inside quotes on an entry's
// Exec line: the double quote, the dollar sign, the backslash and the backtick. $HOME has to stay
// literal text.
INSTANTIATE_TEST_SUITE_P(ProgramFolders, AutostartEntryTest,
                         testing::Values("plain", "with space", "quote\"dollar$HOME", "back\\slash`tick`"));

TEST(AutostartEntry, UnwritableFolderFailsAndChangesNothing)
{
    const TemporaryDirectory scratch;
    // A regular file in place of the parent folder makes creating autostart fail whatever the
    // user's permissions, even for root.
    scratch.write("config", "a file where the folder should be");
    AutostartEntry entry(text(scratch.path() / "config" / "autostart"), QStringLiteral("der.orezuzira.vadoz.aro"),
                         QStringLiteral("/usr/bin/norvvault"));
    QSignalSpy changed(&entry, &StartAtLogin::enabledChanged);
    EXPECT_FALSE(entry.setEnabled(true));
    EXPECT_FALSE(entry.enabled());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(entry.setEnabled(false)) << "turning off what is off succeeds";
}

} // namespace
