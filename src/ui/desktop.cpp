/*
 * Gives the panel its desktop services through Qt's static functions, keeping no state but the web
 * vault address. Both the quit key and the tooltips take their labels from shortcutText, so a key
 * is named alike wherever it appears.
 */
#include "desktop.h"

#include "backend/web_vault_url.h"
#include "bundle/resource_bundle.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QKeySequence>

QString Desktop::fixedFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QUrl Desktop::webVaultUrl()
{
    // Filled on the first call and kept until the process ends. A read that yields no value leaves
    // an empty QUrl, which is kept just the same.
    static const QUrl url = WebVaultUrl::read(ResourceBundle::main()).value_or(QUrl());
    return url;
}

QString Desktop::quitShortcut()
{
    return shortcutText(QStringLiteral("Ctrl+Q"));
}

QString Desktop::shortcutText(const QString& sequence)
{
    // Qt names the keys in English; the program's tables name the control key, and arrows are drawn.
    QStringList keys = QKeySequence(sequence, QKeySequence::PortableText)
                           .toString(QKeySequence::PortableText)
                           .split(u'+');
    // "Ctrl+Left" is split into "Ctrl" and "Left" and comes back as the translated control key, a
    // plus sign and the arrow. Other keys pass through unchanged.
    for (QString& key : keys) {
        if (key == u"Ctrl") {
            key = qtTrId("key.ctrl");
        } else if (key == u"Left") {
            key = QStringLiteral("\u2190");
        }
    }
    return keys.join(u'+');
}

QString Desktop::withShortcut(const QString& text, const QString& sequence) const
{
    // Passing both texts to one arg call fills both places in a single pass, so a "%2" inside
    // `text` is not mistaken for a place.
    return sequence.isEmpty() ? text : qtTrId("shortcut.tip").arg(text, shortcutText(sequence));
}

void Desktop::openUrl(const QUrl& url) const
{
    // QUrl stores the scheme in lower case, so an address typed with "HTTPS" matches too.
    if (url.scheme() == u"https") {
        QDesktopServices::openUrl(url);
    }
}

void Desktop::quit() const
{
    // Queued, so the QML handler that asked for the end returns before the application quits.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
