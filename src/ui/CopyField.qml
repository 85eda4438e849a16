import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// One labelled value with a copy button. A secret value shows eight bullets until revealed, whatever its
// length, and is masked again whenever the value changes.
Rectangle {
    id: field

    property string title
    property string value
    property bool secret
    // The key sequence that copies the value from anywhere in the panel; empty for none.
    property string copyShortcut
    property bool revealed: false
    readonly property bool masked: secret && !revealed

    signal copyRequested(string value, bool secret)

    onValueChanged: revealed = false

    implicitHeight: row.implicitHeight + 22
    radius: 9
    color: Theme.withAlpha(Theme.controlBackground, 0.55)
    border.width: 1
    border.color: Theme.withAlpha(Theme.separator, 0.42)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 11
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: field.title
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                elide: Text.ElideRight
            }
            Label {
                objectName: "copyFieldValue"
                Layout.fillWidth: true
                text: field.masked ? "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022" : field.value
                font: field.secret ? Theme.fixedBody : Theme.body
                color: Theme.text
                wrapMode: field.masked ? Text.NoWrap : Text.WrapAnywhere
                maximumLineCount: field.masked ? 1 : Number.MAX_SAFE_INTEGER
                textFormat: Text.PlainText
                // Screen readers hear the value only once it is shown.
                Accessible.name: field.masked ? field.title : field.value
            }
        }
        SymbolButton {
            objectName: "revealButton"
            visible: field.secret
            symbol: field.revealed ? "eye.slash" : "eye"
            label: (field.revealed ? qsTrId("hide") : qsTrId("show")) + " " + field.title
            onClicked: field.revealed = !field.revealed
        }
        SymbolButton {
            objectName: "copyButton"
            symbol: "document.on.document"
            label: qsTrId("copy") + " " + field.title
            shortcut: field.copyShortcut
            onClicked: field.copyRequested(field.value, field.secret)
        }
    }
}
