pragma Singleton
import QtQuick
import NORVVault.Ui

// Colours and fonts of the panel: the desktop's palette (light or dark, as the desktop has it) and the
// desktop's fonts, at the panel's own sizes in device-independent pixels, which grow with the desktop's text.
QtObject {
    readonly property SystemPalette palette: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property SystemPalette disabledPalette: SystemPalette { colorGroup: SystemPalette.Disabled }

    function withAlpha(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, color.a * alpha)
    }

    readonly property color background: palette.window
    readonly property color text: palette.windowText
    readonly property color secondaryText: withAlpha(text, 0.66)
    readonly property color tertiaryText: withAlpha(text, 0.42)
    readonly property color quaternaryFill: withAlpha(text, 0.11)
    readonly property color separator: withAlpha(text, 0.22)
    readonly property color controlBackground: palette.base
    readonly property color accent: palette.highlight

    readonly property string family: Qt.application.font.family
    readonly property string fixedFamily: Desktop.fixedFontFamily

    // Sizes drawn for the designed desktop font, enlarged as the desktop's text is.
    readonly property real textScale: DesktopText.scale
    function scaled(size) {
        return Math.round(size * textScale)
    }

    readonly property font body: Qt.font({ family: family, pixelSize: scaled(13) })
    readonly property font fixedBody: Qt.font({ family: fixedFamily, pixelSize: scaled(13) })
    readonly property font callout: Qt.font({ family: family, pixelSize: scaled(12) })
    readonly property font subheadline: Qt.font({ family: family, pixelSize: scaled(11) })
    readonly property font caption: Qt.font({ family: family, pixelSize: scaled(11) })
    readonly property font productName: Qt.font({ family: family, pixelSize: scaled(16), weight: Font.DemiBold })
    readonly property font title3: Qt.font({ family: family, pixelSize: scaled(15), weight: Font.DemiBold })
    readonly property font title2: Qt.font({ family: family, pixelSize: scaled(17), weight: Font.DemiBold })
}
