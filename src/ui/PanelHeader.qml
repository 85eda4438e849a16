import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// The top of the panel: the program's icon and name, the busy indicator, the create buttons, the lock
// button and the panel menu.
HeaderLayout {
    id: header

    required property PanelState panel
    required property VaultModel model
    required property Updates updates
    required property StartAtLogin startAtLogin
    required property url webURL
    required property Action quitAction

    Spinner {
        objectName: "busyIndicator"
        visible: header.model.busy
        implicitWidth: 18
        implicitHeight: 18
        Accessible.name: qsTrId("checking")
    }
    ToolbarButton {
        objectName: "newCategoryButton"
        visible: header.panel.canCreate
        enabled: !header.model.busy
        symbol: "folder.badge.plus"
        label: qsTrId("newCategory")
        onClicked: header.panel.openCategoryForm()
    }
    ToolbarButton {
        objectName: "newItemButton"
        visible: header.panel.canCreate
        enabled: !header.model.busy
        symbol: "plus"
        label: qsTrId("new.action")
        shortcut: "Ctrl+N"
        onClicked: header.panel.openNewItem()
    }
    ToolbarButton {
        objectName: "lockButton"
        visible: header.panel.unlocked
        symbol: "lock"
        label: qsTrId("lock")
        shortcut: "Ctrl+L"
        onClicked: header.panel.lock()
    }
    ToolbarButton {
        id: menuButton
        objectName: "menuButton"
        symbol: "ellipsis"
        label: qsTrId("menu")
        onClicked: menu.opened ? menu.close() : menu.popup(menuButton, menuButton.width - menu.width,
                                                           menuButton.height + 4)

        PanelMenu {
            id: menu
            panel: header.panel
            model: header.model
            updates: header.updates
            startAtLogin: header.startAtLogin
            webURL: header.webURL
            quitAction: header.quitAction
        }
    }
}
