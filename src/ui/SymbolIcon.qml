import QtQuick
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
    // In logical pixels: Qt asks the image provider for the screen's device pixels itself, and a layout sizes
    // the icon by its implicit size, which is this.
    sourceSize: Qt.size(Math.ceil(size), Math.ceil(size))
    source: name === "" ? "" : "image://symbol/" + name + (tinted ? "/" + color.toString().slice(1) : "")
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
