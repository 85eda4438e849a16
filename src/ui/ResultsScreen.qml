import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The unlocked vault: the search bar, the entries it lets through (or why there are none), and a notice
// when some items cannot be opened yet.
ColumnLayout {
    id: screen

    required property PanelState panel

    spacing: 0
    onVisibleChanged: if (visible) searchBar.focusField()
    Component.onCompleted: if (visible) searchBar.focusField()

    // From the list or from the details.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: screen.panel.screen === PanelState.List || screen.panel.screen === PanelState.Details
        onActivated: {
            screen.panel.selectedId = ""
            searchBar.search()
        }
    }

    VaultSearchBar {
        id: searchBar
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 13
        Layout.bottomMargin: 8
        panel: screen.panel
        onLeaveDownwards: {
            if (list.count > 0) {
                list.currentIndex = 0
                list.forceActiveFocus()
            }
        }
    }

    ListView {
        id: list
        objectName: "entryList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: count > 0
        clip: true
        model: screen.panel.entries
        leftMargin: 12
        rightMargin: 12
        bottomMargin: 10
        keyNavigationEnabled: true
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Component.onCompleted: screen.panel.entries.view = list
        delegate: EntryRow {
            width: list.width - list.leftMargin - list.rightMargin
            current: list.activeFocus && ListView.isCurrentItem
            last: index === list.count - 1
            onClicked: screen.panel.selectedId = entryId
        }
        Keys.onReturnPressed: if (currentItem) screen.panel.selectedId = currentItem.entryId
        Keys.onEnterPressed: if (currentItem) screen.panel.selectedId = currentItem.entryId
        Keys.onUpPressed: event => {
            if (currentIndex <= 0) searchBar.focusField()
            else event.accepted = false
        }
    }

    MessageLayout {
        objectName: "emptyState"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: list.count === 0
        symbol: screen.panel.narrowed ? "magnifyingglass" : "tray"
        title: screen.panel.narrowed ? qsTrId("noResults") : qsTrId("empty")

        TextButton {
            objectName: "clearFilterButton"
            Layout.alignment: Qt.AlignHCenter
            visible: screen.panel.narrowed
            text: qsTrId("filter.clear")
            onClicked: {
                screen.panel.clearSearchAndFilter()
                searchBar.focusField()
            }
        }
    }

    Rectangle {
        objectName: "awaitingKeyNotice"
        Layout.fillWidth: true
        visible: screen.panel.unavailableCount > 0
        implicitHeight: noticeRow.implicitHeight + 18
        color: Theme.withAlpha(Theme.quaternaryFill, 0.35)

        RowLayout {
            id: noticeRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 9
            anchors.bottomMargin: 9
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "info.circle"
                size: 13
            }
            Label {
                Layout.fillWidth: true
                text: qsTrId("awaitingKey")
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
