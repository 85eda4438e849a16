// The clipboard on a real X server, read and written by another client (xclip) as a clipboard manager or
// another program would.
#include "desktop/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QGuiApplication& application()
{
    static int argc = 1;
    static char name[] = "system_clipboard_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// Runs xclip on the clipboard (or another selection) while this process keeps serving its own selection
// requests.
QByteArray xclip(const QStringList& arguments, const QByteArray& input = {},
                 const QString& selection = QStringLiteral("clipboard"))
{
    QProcess process;
    process.start("xclip", QStringList{"-selection", selection} + arguments);
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

QByteArray targets()
{
    return xclip({"-o", "-t", "TARGETS"});
}

class SystemClipboardTest : public testing::Test {
protected:
    SystemClipboardTest() { application(); }

    SystemClipboard clipboard;
};

TEST_F(SystemClipboardTest, SecretCarriesTheHintAndPlainTextDoesNot)
{
    ASSERT_TRUE(clipboard.put("gh-Demo-2026!owner", true));
    EXPECT_EQ(xclip({"-o"}), "gh-Demo-2026!owner");
    EXPECT_TRUE(targets().contains("x-kde-passwordManagerHint"));
    EXPECT_EQ(xclip({"-o", "-t", "x-kde-passwordManagerHint"}), "secret");

    ASSERT_TRUE(clipboard.put("norv-admin", false));
    EXPECT_EQ(xclip({"-o"}), "norv-admin");
    EXPECT_FALSE(targets().contains("x-kde-passwordManagerHint"));
}

TEST_F(SystemClipboardTest, ClearingEmptiesTheClipboard)
{
    ASSERT_TRUE(clipboard.put("gh-Demo-2026!owner", true));
    EXPECT_TRUE(clipboard.holdsOwnValue());
    clipboard.clear();
    EXPECT_FALSE(clipboard.holdsOwnValue());
    EXPECT_EQ(xclip({"-o"}), QByteArray());
}

TEST_F(SystemClipboardTest, ValueCopiedByAnotherClientIsNotOurs)
{
    ASSERT_TRUE(clipboard.put("gh-Demo-2026!owner", true));
    xclip({"-i"}, "another program's text");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !clipboard.holdsOwnValue(); }, 5000));
    // The controller clears only its own value, so the other program's text stays.
    EXPECT_EQ(xclip({"-o"}), "another program's text");
}

// Text selected in the panel is in the primary selection, which a middle click pastes anywhere; clearing it
// gives up only a selection of ours and leaves the clipboard alone.
TEST_F(SystemClipboardTest, ClearingTheSelectionGivesUpOnlyOurOwn)
{
    const auto primary = [] { return xclip({"-o"}, {}, QStringLiteral("primary")); };
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    ASSERT_TRUE(clipboard.put("copied value", false));
    QGuiApplication::clipboard()->setText("a revealed password", QClipboard::Selection);
    ASSERT_EQ(primary(), "a revealed password");

    clipboard.clearSelection();
    EXPECT_EQ(primary(), QByteArray());
    EXPECT_EQ(xclip({"-o"}), "copied value");

    xclip({"-i"}, "another program's selection", QStringLiteral("primary"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->ownsSelection(); }, 5000));
    clipboard.clearSelection();
    EXPECT_EQ(primary(), "another program's selection");
}

} // namespace
