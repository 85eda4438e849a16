/*
 * Puts text on the desktop clipboard and later recognises it by comparing the clipboard's current
 * data object with the one put there, which a QPointer tracks until Qt deletes it.
 */
#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool SystemClipboard::put(const QString& value, bool secret)
{
    auto* data = new QMimeData;
    data->setText(value);
    if (secret) {
        data->setData(secretHintType, QByteArrayLiteral("secret"));
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard takes ownership of data here, so nothing in this class deletes it.
    clipboard->setMimeData(data);
    written_ = data;
    return holdsOwnValue();
}

bool SystemClipboard::holdsOwnValue() const
{
    // The null test keeps a deleted object from equalling a null mimeData().
    return written_ && QGuiApplication::clipboard()->mimeData() == written_.data();
}

void SystemClipboard::clear()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // On Wayland this withdraws the program's offer, which empties the clipboard without keyboard focus.
    clipboard->clear();
    written_.clear();
}

void SystemClipboard::clearSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
}
