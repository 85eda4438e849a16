import QtQuick
import QtQuick.Layouts
import NORVVault.Ui

// The layout of the panel's header: the program's icon and name at the left, the header's tools (the
// children) at the right.
Item {
    id: header

    default property alias tools: row.data

    implicitHeight: row.implicitHeight + 14 + 12

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 14
        spacing: 8

        SymbolIcon {
            name: "norvvault"
            size: 33
            tinted: false
        }
        Text {
            text: "NORV Vault"
            textFormat: Text.PlainText
            font: Theme.productName
            color: Theme.text
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
