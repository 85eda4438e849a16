import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The details of the selected entry: its values with copy buttons, secrets masked until revealed, and its
// notes. "Back" returns to the list as it was.
ColumnLayout {
    id: screen

    required property PanelState panel
    required property VaultModel model
    readonly property var entry: panel.selectedEntry

    function copy(value, secret) {
        panel.copy(value, secret)
    }

    spacing: 0
    Component.onCompleted: backButton.forceActiveFocus()

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 11
        Layout.bottomMargin: 11

        ToolButton {
            id: backButton
            objectName: "backButton"
            flat: true
            leftPadding: 4
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            contentItem: RowLayout {
                spacing: 4
                SymbolIcon {
                    name: "chevron.left"
                    size: 12
                    color: Theme.accent
                }
                Label {
                    text: qsTrId("back")
                    textFormat: Text.PlainText
                    color: Theme.accent
                }
            }
            Accessible.name: qsTrId("back")
            onClicked: screen.panel.selectedId = ""
            PanelToolTip {
                visible: backButton.hovered
                text: Desktop.withShortcut(qsTrId("back"), "Alt+Left")
            }
            KeyShortcut {
                button: backButton
                sequence: "Alt+Left"
            }
            KeyShortcut {
                button: backButton
                sequence: "Backspace"
            }
        }
        Item {
            Layout.fillWidth: true
        }
        RowLayout {
            objectName: "copiedLabel"
            visible: screen.model.copied
            spacing: 4
            // Announced by assistive technology each time it appears.
            Accessible.role: Accessible.Notification
            Accessible.name: qsTrId("copied")
            SymbolIcon {
                name: "checkmark.circle"
                size: 12
            }
            Label {
                text: qsTrId("copied")
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                Accessible.ignored: true
            }
        }
    }

    ScrollView {
        id: scroll
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            width: scroll.availableWidth - 32
            x: 16
            spacing: 10

            Label {
                objectName: "detailsTitle"
                Layout.fillWidth: true
                text: screen.entry.title
                textFormat: Text.PlainText
                font: Theme.title2
                color: Theme.text
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "detailsCategory"
                Layout.fillWidth: true
                Layout.topMargin: -6
                visible: screen.entry.category !== ""
                text: screen.entry.category
                textFormat: Text.PlainText
                font: Theme.subheadline
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
            CopyField {
                objectName: "usernameField"
                Layout.fillWidth: true
                visible: screen.entry.username !== ""
                title: qsTrId("username")
                value: screen.entry.username
                copyShortcut: "Ctrl+B"
                onCopyRequested: (value, secret) => screen.copy(value, secret)
            }
            CopyField {
                objectName: "passwordField"
                Layout.fillWidth: true
                visible: screen.entry.password !== ""
                title: qsTrId("password")
                value: screen.entry.password
                secret: true
                copyShortcut: "Ctrl+C"
                onCopyRequested: (value, secret) => screen.copy(value, secret)
            }
            CopyField {
                objectName: "websiteField"
                Layout.fillWidth: true
                visible: screen.entry.url !== ""
                title: qsTrId("website")
                value: screen.entry.url
                onCopyRequested: (value, secret) => screen.copy(value, secret)
            }
            Repeater {
                model: screen.entry.fields
                delegate: CopyField {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.name
                    value: modelData.value
                    secret: modelData.secret
                    onCopyRequested: (value, secret) => screen.copy(value, secret)
                }
            }
            Divider {
                Layout.fillWidth: true
                Layout.topMargin: 3
                Layout.bottomMargin: 3
            }
            AccountDescription {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                entry: screen.entry
                onCopyRequested: (value, secret) => screen.copy(value, secret)
            }
        }
    }
}
