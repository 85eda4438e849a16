import QtQuick
import QtQuick.Layouts
import NORVVault.Ui

// The shared layout of the phase screens and the list's empty states: a symbol, a title, an optional
// caption and the controls given as children, centred in the space of the screen, at most 265 wide (at the
// designed text size).
Item {
    id: layout

    property string symbol
    property string title
    property string caption
    default property alias controls: controlColumn.data

    implicitWidth: Theme.scaled(265)
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(Theme.scaled(265), layout.width - 32)
        spacing: 12

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: layout.symbol
            size: 26
            color: Theme.accent
        }
        Text {
            Layout.fillWidth: true
            text: layout.title
            textFormat: Text.PlainText
            font: Theme.title3
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            visible: layout.caption !== ""
            text: layout.caption
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            id: controlColumn
            Layout.fillWidth: true
            // Lets the column span the width although its controls do not.
            Layout.maximumWidth: Number.POSITIVE_INFINITY
            visible: children.length > 0
            spacing: 12
        }
    }
}
