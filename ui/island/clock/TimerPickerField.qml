import QtQuick

// One field of the "SET TIMER" sheet: a framed one-line text input. `text`
// follows its source; every user edit is reported whole through `edited`.
Rectangle {
    id: field

    property string text: ""
    signal edited(string value)

    width: 44
    height: 30
    radius: 6
    color: "#0CFFFFFF"
    border.width: 1
    border.color: "#19FFFFFF"

    TextInput {
        objectName: field.objectName + "_input"
        anchors.fill: parent
        text: field.text
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 16
        font.weight: 700
        color: "#FFFFFFFF"
        selectByMouse: true
        clip: true
        onTextEdited: field.edited(text)
        Accessible.role: Accessible.EditableText
        Accessible.name: ""
        Accessible.description: ""
    }
}
