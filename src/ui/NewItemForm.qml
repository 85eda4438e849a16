import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The new-item form. It sends every field as typed; the controller checks them and reports what it refuses
// as its issue, and the form stays open with the draft unchanged. Return saves from any single-line field,
// Escape cancels.
ColumnLayout {
    id: form

    required property PanelState panel
    required property VaultModel model
    readonly property DraftEditor draft: panel.draft
    readonly property bool canSave: !model.busy && draft.hasTitle
    property bool revealed: false

    function saveIfPossible() {
        if (canSave)
            panel.save()
    }

    spacing: 0
    Keys.onEscapePressed: event => {
        if (!model.busy)
            panel.endCreating()
    }

    ScrollView {
        id: scroll
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            x: 12
            y: 12
            width: scroll.availableWidth - 24
            spacing: 10
            enabled: !form.model.busy

            Label {
                text: qsTrId("new.title")
                textFormat: Text.PlainText
                font: Theme.title3
                color: Theme.text
            }
            FormField {
                Layout.fillWidth: true
                label: qsTrId("field.title")
                TextField {
                    id: titleField
                    objectName: "titleField"
                    width: parent.width
                    Accessible.name: qsTrId("field.title")
                    text: form.draft.title
                    onTextEdited: form.draft.title = text
                    onAccepted: form.saveIfPossible()
                    Component.onCompleted: forceActiveFocus()
                }
            }
            FormField {
                Layout.fillWidth: true
                label: qsTrId("username")
                TextField {
                    objectName: "usernameInput"
                    width: parent.width
                    Accessible.name: qsTrId("username")
                    text: form.draft.username
                    onTextEdited: form.draft.username = text
                    onAccepted: form.saveIfPossible()
                }
            }
            FormField {
                Layout.fillWidth: true
                label: qsTrId("password")
                RowLayout {
                    width: parent.width
                    spacing: 6
                    TextField {
                        objectName: "passwordInput"
                        Layout.fillWidth: true
                        font: Theme.fixedBody
                        echoMode: form.revealed ? TextInput.Normal : TextInput.Password
                        // Input methods neither learn nor suggest it, revealed or not.
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                          | (form.revealed ? Qt.ImhNone : Qt.ImhHiddenText)
                        Accessible.name: qsTrId("password")
                        text: form.draft.password
                        onTextEdited: form.draft.password = text
                        onAccepted: form.saveIfPossible()
                    }
                    SymbolButton {
                        objectName: "revealPasswordButton"
                        symbol: form.revealed ? "eye.slash" : "eye"
                        label: form.revealed ? qsTrId("hide") : qsTrId("show")
                        onClicked: form.revealed = !form.revealed
                    }
                    SymbolButton {
                        objectName: "generateButton"
                        symbol: "dice"
                        label: qsTrId("generate")
                        onClicked: {
                            form.panel.generatePassword()
                            form.revealed = true
                        }
                    }
                }
            }
            FormField {
                Layout.fillWidth: true
                label: qsTrId("website")
                TextField {
                    objectName: "websiteInput"
                    width: parent.width
                    placeholderText: "https://"
                    Accessible.name: qsTrId("website")
                    text: form.draft.url
                    onTextEdited: form.draft.url = text
                    onAccepted: form.saveIfPossible()
                }
            }
            FormField {
                Layout.fillWidth: true
                label: qsTrId("category")
                ComboBox {
                    id: picker
                    objectName: "categoryPicker"
                    width: parent.width
                    // The style's picker keeps the height of its frame whatever its text's size: grow with the text.
                    implicitHeight: Math.max(implicitBackgroundHeight,
                                             Math.ceil(contentItem.contentHeight) + contentItem.topPadding
                                             + contentItem.bottomPadding)
                    textRole: "name"
                    valueRole: "id"
                    model: [{ id: "", name: qsTrId("uncategorized") }].concat(form.panel.writableCategories)
                    currentIndex: Math.max(0, indexOfValue(form.draft.categoryId))
                    onActivated: form.draft.categoryId = currentValue
                    delegate: MenuEntry {
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        text: modelData.name
                        font.weight: picker.currentIndex === index ? Font.DemiBold : Font.Normal
                        highlighted: picker.highlightedIndex === index
                        hoverEnabled: picker.hoverEnabled
                    }
                    Accessible.name: qsTrId("category")
                }
            }
            FormField {
                Layout.fillWidth: true
                label: qsTrId("notes")
                Rectangle {
                    width: parent.width
                    height: 64
                    radius: 5
                    color: Theme.controlBackground
                    border.width: 1
                    border.color: notesArea.activeFocus ? Theme.accent : Theme.separator

                    ScrollView {
                        anchors.fill: parent
                        anchors.margins: 1
                        TextArea {
                            id: notesArea
                            objectName: "notesInput"
                            background: null
                            font: Theme.body
                            wrapMode: TextEdit.Wrap
                            Accessible.name: qsTrId("notes")
                            text: form.draft.notes
                            onTextChanged: if (text !== form.draft.notes) form.draft.notes = text
                            KeyNavigation.priority: KeyNavigation.BeforeItem
                            KeyNavigation.tab: cancelButton
                        }
                    }
                }
            }
            Item {
                implicitHeight: 2
            }
        }
    }
    Divider {
        Layout.fillWidth: true
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 12
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        TextButton {
            id: cancelButton
            objectName: "cancelButton"
            text: qsTrId("cancel")
            enabled: !form.model.busy
            onClicked: form.panel.endCreating()
        }
        ProminentButton {
            objectName: "saveButton"
            text: qsTrId("save")
            enabled: form.canSave
            onClicked: form.panel.save()
        }
    }
}
