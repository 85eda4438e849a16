import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// The tooltip of the control it is declared in.
ToolTip {
    id: tip

    delay: 600
    contentItem: ControlText {
        text: tip.text
        font: tip.font
        color: tip.palette.toolTipText
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
}
