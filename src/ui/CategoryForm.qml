import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The new-category form: a name of at most 100 UTF-16 units once trimmed. Return saves when the name can
// be saved; Escape cancels.
MessageLayout {
    id: form

    required property PanelState panel
    required property VaultModel model

    symbol: "folder.badge.plus"
    title: qsTrId("newCategory")
    Keys.onEscapePressed: event => {
        if (!model.busy)
            panel.cancelCategoryForm()
    }

    TextField {
        objectName: "categoryNameField"
        Layout.fillWidth: true
        placeholderText: qsTrId("categoryName")
        Accessible.name: qsTrId("categoryName")
        enabled: !form.model.busy
        text: form.panel.categoryName
        onTextEdited: form.panel.categoryName = text
        onAccepted: form.panel.saveCategory()
        Component.onCompleted: forceActiveFocus()
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        TextButton {
            objectName: "cancelButton"
            text: qsTrId("cancel")
            enabled: !form.model.busy
            onClicked: form.panel.cancelCategoryForm()
        }
        ProminentButton {
            objectName: "saveButton"
            text: qsTrId("save")
            enabled: form.panel.canSaveCategory
            onClicked: form.panel.saveCategory()
        }
    }
}
