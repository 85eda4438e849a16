#pragma once

#include <QMenu>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

// The program's item in the desktop's system tray (StatusNotifierItem where the desktop offers it, else
// the XEmbed tray): the key icon with the tooltip "NORV Vault". A left click toggles the panel; its
// context menu shows the panel, locks the vault or quits.
class TrayItem : public QObject {
    Q_OBJECT

public:
    explicit TrayItem(QObject* parent = nullptr);

    void show();
    // Whether the desktop shows the item: a tray is there and the item is on it.
    bool shown() const;
    // The icon on the screen, in global coordinates; empty when the tray does not tell (a
    // StatusNotifierItem host, Wayland).
    QRect geometry() const { return icon_.geometry(); }
    // Clicks the item as the user would. False when there is no item to click.
    bool click();
    // The context menu, in the language of the program's texts.
    const QMenu& menu() const { return menu_; }

signals:
    void clicked();
    void showRequested();
    void lockRequested();
    void quitRequested();

private:
    QSystemTrayIcon icon_;
    QMenu menu_;
};
