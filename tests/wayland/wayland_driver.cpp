/*
 * Starts command-line clients and keeps this process's event loop turning until they end. Typing
 * and pressing hand their keys to wtype, while view() has swaymsg print the window tree as JSON
 * and searches it recursively with find(). Keyboard works differently: it holds one wtype process
 * open for its own lifetime and polls the compositor's seats through run(). Output that is empty
 * or not JSON parses to an empty object, so view() then reports no window.
 */
#include "wayland_driver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Walks sway's tree of outputs, workspaces and containers for the window of `appId`.
std::optional<WaylandDriver::View> find(const QJsonObject& node, const QString& appId, bool floating)
{
    // A node without an app_id reads as an empty string, so an empty `appId` would match the first
    // such node.
    if (node.value(QStringLiteral("app_id")).toString() == appId) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        return WaylandDriver::View{
            .title = node.value(QStringLiteral("name")).toString(),
            .size = {rect.value(QStringLiteral("width")).toInt(),
                     rect.value(QStringLiteral("height")).toInt()},
            .focused = node.value(QStringLiteral("focused")).toBool(),
            .floating = floating,
        };
    }
    // The flag is inherited: a window in the "nodes" of a floating container still counts as
    // floating.
    for (const auto& [list, isFloating] :
         {std::pair{QStringLiteral("nodes"), floating}, std::pair{QStringLiteral("floating_nodes"), true}}) {
        for (const QJsonValue& child : node.value(list).toArray()) {
            if (auto found = find(child.toObject(), appId, isFloating)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray WaylandDriver::run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    // Null and empty differ: QByteArray("") still closes the channel, so the program sees end of
    // input, while the default leaves it open.
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    // The event loop runs meanwhile: this process may be the one that serves the clipboard being read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000))
        << program.toStdString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

void WaylandDriver::type(const QString& text)
{
    // After "--" a text such as "-k" is typed instead of being read as an option.
    run(QStringLiteral("wtype"), {QStringLiteral("--"), text});
}

void WaylandDriver::press(const QString& key)
{
    run(QStringLiteral("wtype"), {QStringLiteral("-k"), key});
}

WaylandDriver::Keyboard::Keyboard()
{
    // wtype's keyboard lives as long as wtype, which here only waits (ten minutes at most).
    wtype_.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("600000")});
    EXPECT_TRUE(wtype_.waitForStarted());
    // A started process is not yet a plugged-in device, so this polls until the first seat lists
    // one.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            const auto seats = QJsonDocument::fromJson(
                run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_seats")}));
            return !seats.array().isEmpty() &&
                   !seats.array().first().toObject().value(QStringLiteral("devices")).toArray().isEmpty();
        },
        10000))
        << "the keyboard is plugged in";
}

WaylandDriver::Keyboard::~Keyboard()
{
    wtype_.kill();
    wtype_.waitForFinished();
}

std::optional<WaylandDriver::View> WaylandDriver::view(const QString& appId)
{
    const QByteArray tree =
        run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    return find(QJsonDocument::fromJson(tree).object(), appId, false);
}
