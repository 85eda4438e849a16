/*
 * Puts an icon with a context menu in the system tray and turns clicks and menu choices into
 * signals. It takes no action of its own: whoever connects to the signals decides what happens.
 */
#include "tray_item.h"

#include "program_icons.h"
#include "ui/translations.h"

TrayItem::TrayItem(QObject* parent)
    : QObject(parent)
{
    // Needed before the qtTrId() calls below, which return the bare id when no translation is
    // installed.
    Translations::installOnce();
    icon_.setIcon(trayIcon());
    icon_.setToolTip(QStringLiteral("NORV Vault"));
    menu_.addAction(qtTrId("tray.show"), this, &TrayItem::showRequested);
    menu_.addAction(qtTrId("tray.lock"), this, &TrayItem::lockRequested);
    menu_.addSeparator();
    menu_.addAction(qtTrId("quit"), this, &TrayItem::quitRequested);
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Every click toggles: the XEmbed tray reports the second click of a quick pair as a double click.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            emit clicked();
        }
    });
}

void TrayItem::show()
{
    icon_.show();
}

bool TrayItem::shown() const
{
    return QSystemTrayIcon::isSystemTrayAvailable() && icon_.isVisible();
}

bool TrayItem::click()
{
    if (!shown()) {
        return false;
    }
    // Emits the icon's own signal, so a simulated click takes the same path as a real one.
    emit icon_.activated(QSystemTrayIcon::Trigger);
    return true;
}
