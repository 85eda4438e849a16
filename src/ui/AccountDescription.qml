import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The notes area of the details: the notes and the description fields, each titled "notes", or a
// placeholder when there are none.
ColumnLayout {
    id: description

    // EntryPresentation::details of the entry.
    required property var entry

    signal copyRequested(string value, bool secret)

    spacing: 6

    CopyField {
        Layout.fillWidth: true
        visible: description.entry.notes !== ""
        title: qsTrId("notes")
        value: description.entry.notes
        onCopyRequested: (value, secret) => description.copyRequested(value, secret)
    }
    Repeater {
        model: description.entry.descriptions
        delegate: CopyField {
            required property var modelData
            Layout.fillWidth: true
            title: qsTrId("notes")
            value: modelData.value
            secret: modelData.secret
            onCopyRequested: (value, secret) => description.copyRequested(value, secret)
        }
    }
    ColumnLayout {
        objectName: "notesPlaceholder"
        Layout.fillWidth: true
        Layout.topMargin: 7
        Layout.bottomMargin: 7
        visible: description.entry.notes === "" && description.entry.descriptions.length === 0
        spacing: 4
        Label {
            text: qsTrId("notes")
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
        }
        Label {
            Layout.fillWidth: true
            text: qsTrId("notes.empty")
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
