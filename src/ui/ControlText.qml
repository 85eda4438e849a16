import QtQuick

// The text of a control, in place of the label the style would make for it (which reads markup): buttons,
// menu and picker entries, tooltips. Many of these texts come from the vault, so it is drawn as plain text.
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
