import QtQuick
import NORVVault.Ui

Rectangle {
    implicitHeight: 1
    implicitWidth: 1
    color: Theme.separator
    Accessible.ignored: true
}
