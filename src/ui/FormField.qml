import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// One labelled control of the new-item form: the label above, the control (the children) below it.
ColumnLayout {
    id: formField

    property string label
    default property alias control: holder.data

    spacing: 4

    Label {
        text: formField.label
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
    }
    Item {
        id: holder
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
    }
}
