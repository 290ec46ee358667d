import QtQuick

// The search box at the top of the sidebar. Its text is the settings
// window's search_text; every edit by the user raises search_settings with
// the whole text (a result click empties it without raising anything).
Rectangle {
    id: box

    required property var settings
    function take_keyboard() { input.forceActiveFocus(Qt.TabFocusReason) }

    width: 208
    height: 40
    radius: 20
    border.width: 1
    color: input.activeFocus ? "#0FFFFFFF" : "#07FFFFFF"
    border.color: input.activeFocus ? "#0066FF" : "#0FFFFFFF"

    Row {
        x: 14
        spacing: 8
        height: 40

        Text {
            height: 40
            text: "🔍"
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 14
            color: "#66FFFFFF"
        }
        TextInput {
            id: input
            objectName: "search_input"
            width: 158
            height: 40
            clip: true
            text: box.settings.search_text
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: 13
            font.weight: 500
            color: "#FFFFFF"
            selectByMouse: true
            activeFocusOnTab: true
            // A text entry for assistive tools, holding what is typed.
            Accessible.role: Accessible.EditableText
            Accessible.name: "Search Settings"
            Accessible.searchEdit: true
            Accessible.editable: true
            Accessible.readOnly: false
            onTextEdited: {
                box.settings.search_text = text
                box.settings.invoke_search_settings(text)
            }

            Text {
                objectName: "search_placeholder"
                visible: box.settings.search_text === ""
                height: 40
                text: "Search Settings..."
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 13
                font.weight: 500
                color: "#4CFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
