import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// Signed out: the sign-in button, and while the sign-in waits in the browser, a button that gives it up.
MessageLayout {
    id: screen

    required property PanelState panel
    required property VaultModel model

    signal signInRequested

    symbol: "person.crop.circle.badge.checkmark"
    title: qsTrId("signIn.title")
    caption: qsTrId("signIn.caption")

    ProminentButton {
        objectName: "signInButton"
        Layout.alignment: Qt.AlignHCenter
        text: qsTrId("signIn.action")
        enabled: !screen.model.busy
        onClicked: screen.signInRequested()
        Component.onCompleted: forceActiveFocus()
    }
    TextButton {
        objectName: "cancelSignInButton"
        Layout.alignment: Qt.AlignHCenter
        visible: screen.panel.signInWaiting
        text: qsTrId("cancel")
        onClicked: screen.panel.cancelSignIn()
    }
}
