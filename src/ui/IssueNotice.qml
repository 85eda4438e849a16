import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// The text of the controller's current issue, across the whole width. Assistive technology announces it
// when it appears and when its text changes: a notification whose name is the text.
Rectangle {
    id: notice

    property string text

    implicitHeight: label.implicitHeight + 24
    color: Theme.withAlpha(Theme.quaternaryFill, 0.35)
    Accessible.role: Accessible.Notification
    Accessible.name: text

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
        Accessible.ignored: true
    }
}
