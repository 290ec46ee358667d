import QtQuick

// The custom name the idle pill shows in the "name" mode. Every edit by the
// user writes the name and sends it, so the pill follows each keystroke;
// Enter and focus changes send nothing.
Column {
    id: root

    required property var settings

    spacing: 8

    Item {
        width: root.width
        height: 8
    }
    Text {
        objectName: "brand_name_caption"
        width: root.width
        text: "BRAND NAME"
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 900
        font.letterSpacing: 1
        color: "#66FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        width: root.width
        height: 40
        radius: 20
        color: "#07FFFFFF"
        border.width: 1
        border.color: "#0FFFFFFF"

        TextInput {
            objectName: "brand_name_input"
            anchors.fill: parent
            text: root.settings.idle_custom_name
            font.pixelSize: 13
            color: "#FFFFFF"
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            selectByMouse: true
            activeFocusOnTab: true
            cursorDelegate: Rectangle { width: 1; color: "#FFFFFF" }
            Accessible.role: Accessible.EditableText
            // Named by its caption, which a reader cannot tie to it.
            Accessible.name: "Brand Name"
            // What a reader speaks with the name as the field takes the keyboard.
            Accessible.description: text
            Accessible.editable: true
            onTextEdited: {
                root.settings.idle_custom_name = text
                root.settings.invoke_string_setting_changed("idle-custom-name", text)
            }
        }
    }
}
