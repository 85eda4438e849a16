import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// One row of the item list: a key tile, the title and below it the username and category, a chevron, and
// a divider under the text unless it is the last row. The whole row is the button.
AbstractButton {
    id: row

    required property string entryId
    required property string title
    required property string subtitle
    required property int index
    // The keyboard's current row of the focused list.
    property bool current
    property bool last
    readonly property bool lit: hovered || current

    implicitHeight: content.implicitHeight + 16 + (last ? 0 : 1)
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: subtitle === "" ? title : title + ", " + subtitle

    background: Rectangle {
        height: row.height - (row.last ? 0 : 1)
        width: row.width
        radius: 8
        color: row.lit ? Theme.withAlpha(Theme.accent, 0.10) : "transparent"
    }

    contentItem: Item {}

    RowLayout {
        id: content
        x: 8
        y: 8
        width: row.width - 16
        spacing: 10

        Rectangle {
            implicitWidth: 31
            implicitHeight: 31
            radius: 8
            color: Theme.withAlpha(Theme.accent, row.lit ? 0.14 : 0.08)
            SymbolIcon {
                anchors.centerIn: parent
                name: "key"
                size: 13
                color: row.lit ? Theme.accent : Theme.secondaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Label {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.family: Theme.callout.family
                font.pixelSize: Theme.callout.pixelSize
                font.weight: Font.DemiBold
                color: Theme.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        SymbolIcon {
            Layout.leftMargin: 4
            name: "chevron.right"
            size: 10
            color: Theme.tertiaryText
        }
    }

    Divider {
        visible: !row.last
        x: 49
        width: row.width - 49 - 9
        y: row.height - 1
    }
}
