import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The panel menu: the installed version and the update check (when the version is known), start at login
// (when the desktop allows it), the web vault (when configured), sign-out (when signed in) and quit.
Menu {
    id: menu

    required property PanelState panel
    required property VaultModel model
    required property Updates updates
    required property StartAtLogin startAtLogin
    required property url webURL
    required property Action quitAction

    readonly property bool showsVersion: updates.installedVersion !== ""
    readonly property bool showsWeb: webURL.toString() !== ""

    objectName: "panelMenu"
    // As wide as its widest entry: the style's fixed width does not hold a larger text.
    contentWidth: {
        let widest = 0
        for (let i = 0; i < count; ++i)
            widest = Math.max(widest, itemAt(i).implicitWidth)
        return widest
    }

    // Hidden entries take no room.
    component Entry: MenuEntry {
        height: visible ? implicitHeight : 0
    }
    component Separator: MenuSeparator {
        height: visible ? implicitHeight : 0
    }

    Entry {
        objectName: "versionEntry"
        visible: menu.showsVersion
        enabled: false
        text: qsTrId("updates.installed").arg(menu.updates.installedVersion)
    }
    Entry {
        objectName: "checkForUpdatesEntry"
        visible: menu.showsVersion
        enabled: menu.updates.canCheck
        text: qsTrId("updates.check")
        onTriggered: menu.updates.checkForUpdates()
    }
    Separator {
        visible: menu.showsVersion
    }
    Entry {
        objectName: "startAtLoginEntry"
        visible: menu.startAtLogin !== null
        checkable: true
        checked: menu.startAtLogin !== null && menu.startAtLogin.enabled
        text: qsTrId("startAtLogin")
        // The setting, not the click, decides the check mark: a change the desktop refused leaves it.
        onTriggered: {
            menu.startAtLogin.setEnabled(!menu.startAtLogin.enabled)
            checked = Qt.binding(() => menu.startAtLogin !== null && menu.startAtLogin.enabled)
        }
    }
    Separator {
        visible: menu.startAtLogin !== null
    }
    Entry {
        objectName: "webEntry"
        visible: menu.showsWeb
        text: qsTrId("web")
        onTriggered: Desktop.openUrl(menu.webURL)
    }
    Entry {
        objectName: "signOutEntry"
        visible: menu.panel.canSignOut
        enabled: !menu.model.busy
        text: qsTrId("signOut")
        onTriggered: menu.panel.signOut()
    }
    Separator {
        visible: menu.showsWeb || menu.panel.canSignOut
    }
    Entry {
        id: quitEntry
        objectName: "quitEntry"
        action: menu.quitAction
        contentItem: RowLayout {
            spacing: 16
            Label {
                Layout.fillWidth: true
                text: quitEntry.text
                textFormat: Text.PlainText
                font: quitEntry.font
                color: quitEntry.highlighted ? quitEntry.palette.highlightedText : quitEntry.palette.windowText
            }
            Label {
                text: Desktop.quitShortcut
                textFormat: Text.PlainText
                font: quitEntry.font
                color: quitEntry.highlighted ? quitEntry.palette.highlightedText : quitEntry.palette.windowText
                opacity: 0.6
            }
        }
    }
}
