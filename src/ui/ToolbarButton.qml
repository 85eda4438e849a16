import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// A button of the header: its symbol in a 27 x 27 rounded square; `label` is its tooltip and its accessible
// name.
AbstractButton {
    id: button

    property string symbol
    property string label

    implicitWidth: 27
    implicitHeight: 27
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            size: 13
            color: Theme.secondaryText
        }
    }
    background: Rectangle {
        radius: 7
        color: Theme.withAlpha(Theme.quaternaryFill, button.down ? 1.2 : button.hovered ? 0.85 : 0.55)
        border.width: button.visualFocus ? 1 : 0
        border.color: Theme.accent
    }
    opacity: enabled ? 1 : 0.45
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600
    Accessible.role: Accessible.Button
    Accessible.name: label
}
