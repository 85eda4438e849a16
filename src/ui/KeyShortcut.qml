import QtQuick
import QtQuick.Templates as T

// Presses `button` when `sequence` is typed anywhere in the panel, while the button is shown and enabled.
Shortcut {
    required property T.AbstractButton button

    enabled: sequence !== "" && button.visible && button.enabled
    onActivated: button.clicked()
}
