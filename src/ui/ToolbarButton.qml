import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// A button of the header: its symbol in a 27 x 27 rounded square; `label` is its tooltip and its accessible
// name.
AbstractButton {
    id: button

    property string symbol
    property string label
    // The key sequence that presses the button from anywhere in the panel ("Ctrl+L"), named in the tooltip.
    property string shortcut

    implicitWidth: 27
    implicitHeight: 27
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Return and Enter press the focused button too, as everywhere on the desktop, not only the space bar.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: ToolbarButtonFace {
        symbol: button.symbol
        emphasis: button.down ? 1.2 : button.hovered ? 0.85 : 0.55
        framed: button.visualFocus
    }
    opacity: enabled ? 1 : 0.45
    PanelToolTip {
        visible: button.hovered && button.label !== ""
        text: Desktop.withShortcut(button.label, button.shortcut)
    }
    KeyShortcut {
        button: button
        sequence: button.shortcut
    }
    Accessible.role: Accessible.Button
    Accessible.name: label
}
