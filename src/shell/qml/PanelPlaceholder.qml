import QtQuick

// Stands in for the panel's root view until the panel's own views take its place: it shows the vault's
// phase, takes typed text and offers the sign-in, with the properties and the signal of the real view.
Rectangle {
    id: root

    required property var model
    required property var updates
    signal signInRequested

    readonly property var phases: ["starting", "signedOut", "locked", "unlocked", "setup", "unavailable"]

    color: "#f4f5f7"

    Column {
        anchors.centerIn: parent
        spacing: 14

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "NORV Vault"
            font.pixelSize: 22
            font.bold: true
            color: "#1f4e79"
        }
        Text {
            objectName: "phase"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.phases[root.model.phase] + (root.model.issue ? " · " + root.model.issue : "")
            color: "#333333"
        }
        Rectangle {
            width: 240
            height: 30
            radius: 4
            border.color: "#8a8f98"
            TextInput {
                objectName: "typed"
                anchors.fill: parent
                anchors.margins: 6
                focus: true
                clip: true
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 30
            radius: 4
            color: "#1f4e79"
            Text {
                anchors.centerIn: parent
                text: "Sign in"
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.signInRequested()
            }
        }
    }
}
