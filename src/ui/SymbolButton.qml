import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// A borderless button that shows one symbol; `label` is its tooltip and its accessible name.
ToolButton {
    id: button

    property string symbol
    property string label
    property real symbolSize: 14
    property color symbolColor: Theme.secondaryText

    flat: true
    padding: 4
    focusPolicy: Qt.StrongFocus
    contentItem: Item {
        implicitWidth: button.symbolSize
        implicitHeight: button.symbolSize
        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            size: button.symbolSize
            color: button.symbolColor
            opacity: button.enabled ? 1 : 0.4
        }
    }
    PanelToolTip {
        visible: button.hovered && button.label !== ""
        text: button.label
    }
    Accessible.name: label
}
