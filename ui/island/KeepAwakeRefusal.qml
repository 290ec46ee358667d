import QtQuick

// Why the last keep-awake click could not keep the machine awake: a small
// opaque note below the keep-awake button, over the panel, while the island's
// keep_awake_refusal holds a reason.
Rectangle {
    id: note
    required property var island
    readonly property string refusal: island.keep_awake_refusal

    objectName: "keep_awake_refusal"
    visible: refusal !== ""
    width: Math.min(320, label.implicitWidth + 20)
    height: label.height + 12
    radius: 8
    color: "#2A1414"
    border.width: 1
    border.color: "#FF6B6B"

    Text {
        id: label
        objectName: "keep_awake_refusal_text"
        x: 10
        y: 6
        width: note.width - 20
        text: "Keep awake is off: " + note.refusal
        color: "#FF9A9A"
        font.pixelSize: 11
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
