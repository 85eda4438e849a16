import QtQuick
import QtQuick.Controls.Fusion
import NORVVault.Ui

// An entry of a menu or of a picker's list, with room for the check mark of a checkable entry.
MenuItem {
    id: entry

    contentItem: ControlText {
        leftPadding: entry.checkable && entry.indicator ? entry.indicator.width + entry.spacing : 0
        text: entry.text
        font: entry.font
        color: entry.down || entry.highlighted ? entry.palette.highlightedText : entry.palette.text
    }
}
