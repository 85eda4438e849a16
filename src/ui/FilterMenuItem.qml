import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// One entry of the filter menu, with a check mark while its filter is the current one.
MenuItem {
    id: item

    property bool selected

    contentItem: RowLayout {
        spacing: 6
        SymbolIcon {
            name: "checkmark"
            size: 12
            color: item.highlighted ? item.palette.highlightedText : item.palette.windowText
            opacity: item.selected ? 1 : 0
        }
        Label {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            elide: Text.ElideRight
            color: item.highlighted ? item.palette.highlightedText : item.palette.windowText
        }
    }
    Accessible.checkable: true
    Accessible.checked: selected
}
