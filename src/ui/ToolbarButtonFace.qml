import QtQuick
import NORVVault.Ui

// How a header button looks: its symbol in a 27 x 27 rounded square, filled the more the more `emphasis`.
Rectangle {
    property string symbol
    property real emphasis: 0.55
    property bool framed: false

    implicitWidth: 27
    implicitHeight: 27
    radius: 7
    color: Theme.withAlpha(Theme.quaternaryFill, emphasis)
    border.width: framed ? 1 : 0
    border.color: Theme.accent

    SymbolIcon {
        anchors.centerIn: parent
        name: parent.symbol
        size: 13
        color: Theme.secondaryText
    }
}
