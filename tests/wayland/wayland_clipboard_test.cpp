// The clipboard on a real Wayland compositor, read and written by other clients (wl-paste, wl-copy) as a
// clipboard manager or another program would. On Wayland a client may change the clipboard only with the
// serial of an input event it received: each copy here follows a key press in a window of this process,
// as the panel's copy follows a click or a key press.
#include "desktop/system_clipboard.h"
#include "wayland_driver.h"

#include <QGuiApplication>
#include <QRasterWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace driver = WaylandDriver;

namespace {

QByteArray pasted(const QString& type = {})
{
    QStringList arguments{QStringLiteral("--no-newline")};
    if (!type.isEmpty()) {
        arguments << QStringLiteral("--type") << type;
    }
    return driver::run(QStringLiteral("wl-paste"), arguments);
}

QByteArray offeredTypes()
{
    return driver::run(QStringLiteral("wl-paste"), {QStringLiteral("--list-types")});
}

class WaylandClipboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        window.resize(200, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActive(); }, 10000));
    }

    // What the user does before a copy: a key press in this process's window.
    void keyPressed()
    {
        bool received = false;
        const auto filter = std::make_unique<KeyWatch>(window, received);
        driver::press(QStringLiteral("Shift_L"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return received; }, 10000)) << "the window gets the key";
    }

    struct KeyWatch : QObject {
        KeyWatch(QWindow& window, bool& received)
            : received(received)
        {
            window.installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            received |= event->type() == QEvent::KeyPress;
            return false;
        }
        bool& received;
    };

    std::optional<driver::Keyboard> keyboard{std::in_place};
    QRasterWindow window;
    SystemClipboard clipboard;
};

TEST_F(WaylandClipboardTest, SecretCarriesTheHintAndPlainTextDoesNot)
{
    keyPressed();
    ASSERT_TRUE(clipboard.put(QStringLiteral("gh-Demo-2026!owner"), true));
    EXPECT_EQ(pasted(), "gh-Demo-2026!owner");
    EXPECT_TRUE(offeredTypes().contains("x-kde-passwordManagerHint"));
    EXPECT_EQ(pasted(QStringLiteral("x-kde-passwordManagerHint")), "secret");

    keyPressed();
    ASSERT_TRUE(clipboard.put(QStringLiteral("norv-admin"), false));
    EXPECT_EQ(pasted(), "norv-admin");
    EXPECT_FALSE(offeredTypes().contains("x-kde-passwordManagerHint"));
}

// The value is taken off 30 s after the copy or when the vault locks, by then often with the panel hidden
// and the keyboard's focus in another program.
TEST_F(WaylandClipboardTest, ClearingEmptiesTheClipboardAfterThePanelHasGone)
{
    keyPressed();
    ASSERT_TRUE(clipboard.put(QStringLiteral("gh-Demo-2026!owner"), true));
    window.hide();
    keyboard.reset();
    ASSERT_EQ(pasted(), "gh-Demo-2026!owner") << "the value outlives the window it was copied in";

    EXPECT_TRUE(clipboard.holdsOwnValue());
    clipboard.clear();
    EXPECT_FALSE(clipboard.holdsOwnValue());
    EXPECT_EQ(offeredTypes(), QByteArray()) << "nothing is offered any more";
}

TEST_F(WaylandClipboardTest, ValueCopiedByAnotherClientIsNotOurs)
{
    keyPressed();
    ASSERT_TRUE(clipboard.put(QStringLiteral("gh-Demo-2026!owner"), true));
    driver::run(QStringLiteral("wl-copy"), {QStringLiteral("another program's text")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !clipboard.holdsOwnValue(); }, 10000));
    EXPECT_EQ(pasted(), "another program's text");
}

} // namespace
