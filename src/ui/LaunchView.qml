import QtQuick
import QtQuick.Layouts
import NORVVault.Ui

// What the panel shows at launch while its content (VaultView) loads: the header and the starting screen
// as the content draws them, made of Qt Quick items alone so that it is on screen well before the
// controls' style is loaded.
Rectangle {
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HeaderLayout {
            Layout.fillWidth: true

            ToolbarButtonFace {
                symbol: "ellipsis"
            }
        }
        Divider {
            Layout.fillWidth: true
        }
        BusyMessage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: qsTrId("starting")
        }
    }
}
