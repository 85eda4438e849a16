import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// A borderless button that shows one symbol; `label` is its tooltip and its accessible name.
ToolButton {
    id: button

    property string symbol
    property string label
    // The key sequence that presses the button from anywhere in the panel ("Ctrl+C"), named in the tooltip.
    property string shortcut
    property real symbolSize: 14
    property color symbolColor: Theme.secondaryText

    flat: true
    padding: 4
    focusPolicy: Qt.StrongFocus
    // Return and Enter press the focused button too, as everywhere on the desktop, not only the space bar.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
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
        text: Desktop.withShortcut(button.label, button.shortcut)
    }
    KeyShortcut {
        button: button
        sequence: button.shortcut
    }
    Accessible.name: label
}
