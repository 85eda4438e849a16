import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import NORVVault.Ui

// The whole content of the panel. The host makes a new one each time the panel is shown (with the
// controller as `model` and the update checks as `updates`) and destroys it when the panel hides, so every
// showing starts with an empty query, no selection and no open form.
Pane {
    id: root

    required property VaultModel model
    required property Updates updates
    // Whether the program starts at login, where the desktop allows it; null hides the menu's entry.
    property StartAtLogin startAtLogin: null
    // The organization's web vault page; empty hides the entries that open it.
    property url webURL: Desktop.webVaultUrl
    readonly property PanelState panel: panelState

    // The sign-in button was pressed; the host starts the sign-in in the browser.
    signal signInRequested

    implicitWidth: 390
    implicitHeight: 490
    padding: 0
    font: Theme.body
    // The controls take the desktop's palette as it is now, also after the desktop switched between light
    // and dark.
    palette {
        window: Theme.palette.window
        windowText: Theme.palette.windowText
        base: Theme.palette.base
        alternateBase: Theme.palette.alternateBase
        text: Theme.palette.text
        button: Theme.palette.button
        buttonText: Theme.palette.buttonText
        light: Theme.palette.light
        midlight: Theme.palette.midlight
        mid: Theme.palette.mid
        dark: Theme.palette.dark
        shadow: Theme.palette.shadow
        highlight: Theme.palette.highlight
        highlightedText: Theme.palette.highlightedText
        placeholderText: Theme.palette.placeholderText
        toolTipBase: Theme.palette.window
        toolTipText: Theme.palette.windowText
        disabled.windowText: Theme.disabledPalette.windowText
        disabled.text: Theme.disabledPalette.text
        disabled.buttonText: Theme.disabledPalette.buttonText
        disabled.button: Theme.disabledPalette.button
        disabled.base: Theme.disabledPalette.base
    }
    background: Rectangle {
        color: Theme.background
    }

    PanelState {
        id: panelState
        model: root.model
    }

    Action {
        id: quitAction
        text: qsTrId("quit")
        shortcut: "Ctrl+Q"
        onTriggered: Desktop.quit()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            panel: panelState
            model: root.model
            updates: root.updates
            startAtLogin: root.startAtLogin
            webURL: root.webURL
            quitAction: quitAction
        }
        Divider {
            Layout.fillWidth: true
        }
        IssueNotice {
            id: issueNotice
            objectName: "issueNotice"
            Layout.fillWidth: true
            text: Localization.text(root.model.issue)
            visible: text !== ""
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "phaseScreen"
                anchors.fill: parent
                sourceComponent: {
                    switch (panelState.screen) {
                    case PanelState.Starting: return startingScreen
                    case PanelState.SignIn: return signInScreen
                    case PanelState.Unlock: return unlockScreen
                    case PanelState.Setup: return setupScreen
                    case PanelState.Unavailable: return unavailableScreen
                    case PanelState.Checking: return checkingScreen
                    case PanelState.CategoryForm: return categoryForm
                    case PanelState.NewItem: return newItemForm
                    default: return null
                    }
                }
            }
            // The list lives as long as the contents, so that it keeps its place while details or a form
            // are shown.
            Loader {
                objectName: "resultsScreen"
                anchors.fill: parent
                active: panelState.screen === PanelState.List || panelState.screen === PanelState.Details
                        || panelState.screen === PanelState.NewItem || panelState.screen === PanelState.CategoryForm
                visible: panelState.screen === PanelState.List
                sourceComponent: ResultsScreen {
                    panel: panelState
                }
            }
            // Made anew for every selected entry, so nothing of one entry's details carries over.
            Repeater {
                model: panelState.detailsId !== "" ? [panelState.detailsId] : []
                delegate: DetailsScreen {
                    width: body.width
                    height: body.height
                    panel: panelState
                    model: root.model
                }
            }
        }
    }

    Component {
        id: startingScreen
        BusyMessage {
            title: qsTrId("starting")
        }
    }
    Component {
        id: checkingScreen
        BusyMessage {
            title: qsTrId("checking")
        }
    }
    Component {
        id: signInScreen
        SignInScreen {
            panel: panelState
            model: root.model
            onSignInRequested: root.signInRequested()
        }
    }
    Component {
        id: unlockScreen
        UnlockScreen {
            panel: panelState
            model: root.model
        }
    }
    Component {
        id: setupScreen
        MessageLayout {
            symbol: "key"
            title: qsTrId("setup.title")
            caption: qsTrId("setup.caption")
            TextButton {
                objectName: "setupWebLink"
                Layout.alignment: Qt.AlignHCenter
                visible: root.webURL.toString() !== ""
                flat: true
                text: qsTrId("web")
                palette.buttonText: Theme.accent
                onClicked: Desktop.openUrl(root.webURL)
            }
        }
    }
    Component {
        id: unavailableScreen
        MessageLayout {
            symbol: "lock.trianglebadge.exclamationmark"
            title: qsTrId("unavailable")
        }
    }
    Component {
        id: categoryForm
        CategoryForm {
            panel: panelState
            model: root.model
        }
    }
    Component {
        id: newItemForm
        NewItemForm {
            panel: panelState
            model: root.model
        }
    }
}
