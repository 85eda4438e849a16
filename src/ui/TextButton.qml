import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// A push button with a text.
Button {
    id: button

    contentItem: ControlText {
        text: button.text
        font: button.font
        color: button.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
    }
}
