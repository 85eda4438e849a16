import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// Locked: the master password. The field has the keyboard focus when the screen appears and again after a
// failed attempt; Return unlocks. While the sign-in still reads the vault the field takes what is typed,
// and Return unlocks once the read is done.
MessageLayout {
    id: screen

    required property PanelState panel
    required property VaultModel model

    symbol: "lock.fill"
    title: qsTrId("unlock.title")
    caption: qsTrId("unlock.caption")

    // Qt Quick's password field reaches assistive technology without a name, only with its placeholder as
    // the description: the group around it carries the name as well.
    Item {
        Layout.fillWidth: true
        implicitWidth: passwordField.implicitWidth
        implicitHeight: passwordField.implicitHeight
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTrId("unlock.password")

        TextField {
            id: passwordField
            objectName: "masterPasswordField"
            anchors.fill: parent
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhHiddenText
            placeholderText: qsTrId("unlock.password")
            Accessible.name: qsTrId("unlock.password")
            text: screen.panel.password
            onTextEdited: screen.panel.password = text
            onAccepted: screen.panel.unlock()
            Component.onCompleted: forceActiveFocus()
        }
    }
    ProminentButton {
        objectName: "unlockButton"
        Layout.alignment: Qt.AlignHCenter
        text: qsTrId("unlock.action")
        enabled: screen.panel.password !== ""
        onClicked: screen.panel.unlock()
    }
    Connections {
        target: screen.panel
        function onMasterFocusRequested() {
            passwordField.forceActiveFocus()
        }
    }
}
