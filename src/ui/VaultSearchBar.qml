import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The search field and the category filter menu in one rounded row. Every keystroke narrows the list;
// Return opens the first result; Down moves into the list.
Item {
    id: bar

    required property PanelState panel

    readonly property string filterTitle: panel.filterKind === PanelState.Uncategorized
                                          ? qsTrId("filter.uncategorized")
                                          : panel.filterCategoryName !== "" ? panel.filterCategoryName
                                                                            : qsTrId("filter.all")

    signal leaveDownwards

    function focusField() {
        field.forceActiveFocus()
    }
    // Ctrl+F: the field takes the focus with its text selected, so typing starts a new search.
    function search() {
        field.selectAll()
        field.forceActiveFocus()
    }

    implicitHeight: 38

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: Theme.withAlpha(Theme.controlBackground, 0.65)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.leftMargin: 11
            Layout.rightMargin: 11
            Layout.fillWidth: true
            spacing: 8

            SymbolIcon {
                name: "magnifyingglass"
                size: 14
            }
            TextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                leftPadding: 0
                rightPadding: 0
                background: null
                font: Theme.callout
                placeholderText: qsTrId("search")
                Accessible.name: qsTrId("search")
                text: bar.panel.query
                onTextEdited: bar.panel.query = text
                onAccepted: bar.panel.openFirstResult()
                Keys.onDownPressed: bar.leaveDownwards()
                PanelToolTip {
                    visible: field.hovered
                    text: Desktop.withShortcut(qsTrId("search"), "Ctrl+F")
                }
            }
            SymbolButton {
                objectName: "clearSearchButton"
                visible: bar.panel.query !== ""
                symbol: "xmark.circle.fill"
                symbolSize: 14
                label: qsTrId("clearSearch")
                onClicked: {
                    bar.panel.query = ""
                    field.forceActiveFocus()
                }
            }
        }
        Rectangle {
            implicitWidth: 1
            implicitHeight: 19
            color: Theme.quaternaryFill
        }
        Item {
            implicitWidth: 125
            Layout.fillHeight: true

            FilterButton {
                anchors.centerIn: parent
                panel: bar.panel
                title: bar.filterTitle
                onDone: field.forceActiveFocus()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: "transparent"
        border.width: 1
        border.color: field.activeFocus ? Theme.withAlpha(Theme.accent, 0.52) : Theme.withAlpha(Theme.separator, 0.55)
    }
}
