import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// The text of the controller's current issue, across the whole width.
Rectangle {
    id: notice

    property string text

    implicitHeight: label.implicitHeight + 24
    color: Theme.withAlpha(Theme.quaternaryFill, 0.35)

    Label {
        id: label
        anchors.fill: parent
        anchors.margins: 12
        text: notice.text
        textFormat: Text.PlainText
        font: Theme.callout
        color: Theme.secondaryText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
