/*
 * Acts on the desktop by starting command-line tools and waiting for each to end. Every call goes
 * through output(), which records a failed tool as a test failure, so callers have no result to
 * check. Only placed() uses what a tool printed.
 */
#include "desktop_driver.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Waits at most 15 seconds. A timeout or a non-zero exit code fails the test without stopping it,
// and whatever was printed is still returned.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(15000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number after "name:", so "Width: 640" gives 640; a minus sign is accepted. Without a
// match the test fails and the result is 0.
int field(const QString& text, const QString& name)
{
    const QRegularExpression line(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto match = line.match(text);
    EXPECT_TRUE(match.hasMatch()) << name.toStdString();
    return match.captured(1).toInt();
}

} // namespace

void DesktopDriver::run(const QString& program, const QStringList& arguments)
{
    output(program, arguments);
}

void DesktopDriver::click(QPoint at, int button)
{
    // Moving and clicking in a single xdotool command keeps the two steps in order.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
         QStringLiteral("click"), QString::number(button)});
}

void DesktopDriver::press(const QString& keys)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void DesktopDriver::type(const QString& text)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
}

QRect DesktopDriver::placed(const QWindow& window)
{
    const QString info =
        output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    return {field(info, QStringLiteral("Absolute upper-left X")),
            field(info, QStringLiteral("Absolute upper-left Y")), field(info, QStringLiteral("Width")),
            field(info, QStringLiteral("Height"))};
}

void DesktopDriver::screenshot(const QString& name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                   QStringLiteral(SCREENSHOT_DIR "/") + name + QStringLiteral(".png")});
}
