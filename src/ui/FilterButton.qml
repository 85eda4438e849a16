import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The category filter: a borderless menu button with the current filter's name, shortened to fit, and the
// menu of the filters: all, uncategorized and one per category.
ToolButton {
    id: button

    required property PanelState panel
    // The whole name of the current filter.
    required property string title

    // The menu closed; the search field takes the focus again.
    signal done

    readonly property color tint: panel.filterKind === PanelState.All ? Theme.secondaryText : Theme.accent

    objectName: "filterButton"
    flat: true
    leftPadding: 6
    rightPadding: 6
    font: Theme.callout
    focusPolicy: Qt.StrongFocus
    contentItem: RowLayout {
        spacing: 4
        SymbolIcon {
            name: "line.3.horizontal.decrease"
            size: 13
            color: button.tint
        }
        Label {
            objectName: "filterLabel"
            text: TextFitting.fitted(button.title, font, Theme.scaled(82), 32)
            textFormat: Text.PlainText
            font: button.font
            color: button.tint
        }
        SymbolIcon {
            name: "menu.indicator"
            size: 9
            color: button.tint
        }
    }
    onClicked: menu.opened ? menu.close() : menu.popup(button, 0, button.height)
    // Return and Enter press the focused button too, as everywhere on the desktop, not only the space bar.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    PanelToolTip {
        visible: button.hovered
        text: button.title
    }
    Accessible.name: qsTrId("filter.category")
    Accessible.description: title

    Menu {
        id: menu
        objectName: "filterMenu"
        onClosed: button.done()

        FilterMenuItem {
            text: qsTrId("filter.all")
            selected: button.panel.filterKind === PanelState.All
            onTriggered: button.panel.setFilterAll()
        }
        FilterMenuItem {
            text: qsTrId("filter.uncategorized")
            selected: button.panel.filterKind === PanelState.Uncategorized
            onTriggered: button.panel.setFilterUncategorized()
        }
        MenuSeparator {
            visible: button.panel.categories.length > 0
            height: visible ? implicitHeight : 0
        }
        Instantiator {
            model: button.panel.categories
            delegate: FilterMenuItem {
                required property var modelData
                text: modelData.name
                selected: button.panel.filterKind === PanelState.Category
                          && button.panel.filterCategoryId === modelData.id
                onTriggered: button.panel.setFilterCategory(modelData.id)
            }
            onObjectAdded: (index, object) => menu.insertItem(index + 3, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
