#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// On Wayland only a client with keyboard focus may change the selection. When Qt could not give ours up,
// wl-copy (which has its own ways to reach the compositor) clears it.
void clearThroughWlCopy()
{
    const QString wlCopy = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
    if (wlCopy.isEmpty()) {
        return;
    }
    QProcess process;
    process.start(wlCopy, {QStringLiteral("--clear")});
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

} // namespace

bool SystemClipboard::put(const QString& value, bool secret)
{
    auto* data = new QMimeData;
    data->setText(value);
    if (secret) {
        data->setData(secretHintType, QByteArrayLiteral("secret"));
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
    written_ = data;
    return holdsOwnValue();
}

bool SystemClipboard::holdsOwnValue() const
{
    return written_ && QGuiApplication::clipboard()->mimeData() == written_.data();
}

void SystemClipboard::clear()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    written_.clear();
    if (QGuiApplication::platformName() == QLatin1String("wayland") && clipboard->ownsClipboard()) {
        clearThroughWlCopy();
    }
}

void SystemClipboard::clearSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
}
