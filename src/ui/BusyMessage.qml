import QtQuick
import QtQuick.Layouts
import NORVVault.Ui

// A phase screen that waits: the shield, `title` and the spinner.
MessageLayout {
    id: message

    symbol: "lock.shield"

    Spinner {
        objectName: "messageSpinner"
        Layout.alignment: Qt.AlignHCenter
        Accessible.name: message.title
    }
}
