import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// A push button with a text.
Button {
    id: button

    // Return and Enter press the focused button too, as everywhere on the desktop, not only the space bar.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: ControlText {
        text: button.text
        font: button.font
        color: button.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
    }
}
