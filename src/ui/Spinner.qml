import QtQuick
import QtQuick.Controls.Fusion.impl
import NORVVault.Ui

// The turning ring that says the program is working, as the panel's style draws it, without the weight of
// the style's controls: the panel shows it at launch before they are loaded.
Item {
    id: spinner

    property bool running: visible

    implicitWidth: 26
    implicitHeight: 26
    Accessible.role: Accessible.Indicator

    BusyIndicatorImpl {
        anchors.fill: parent
        color: Theme.palette.text
        running: spinner.running
        opacity: spinner.running ? 1 : 0
        Behavior on opacity {
            OpacityAnimator {
                duration: 250
            }
        }
        RotationAnimator on rotation {
            running: spinner.visible
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
