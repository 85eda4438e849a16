import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// The default action of a screen, in the accent colour.
TextButton {
    highlighted: true
    palette.button: enabled ? Theme.accent : Theme.palette.button
    palette.buttonText: enabled ? Theme.palette.highlightedText : Theme.palette.buttonText
}
