import QtQuick
import QtQuick.Window
import NORVVault.Ui

// One icon of the symbol table, drawn in `color` at `size` pixels and sharp at any screen scale.
Image {
    id: icon

    property string name
    property real size: 16
    property color color: Theme.secondaryText
    // False draws the icon in its own colours (the program's icon).
    property bool tinted: true

    width: size
    height: size
    sourceSize: Qt.size(Math.ceil(size * Screen.devicePixelRatio), Math.ceil(size * Screen.devicePixelRatio))
    source: name === "" ? "" : "image://symbol/" + name + (tinted ? "/" + color.toString().slice(1) : "")
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
