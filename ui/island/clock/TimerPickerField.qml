import QtQuick

// One field of the "SET TIMER" sheet: a framed one-line text input. `text`
// follows its source; every user edit is reported whole through `edited`.
// Its keys go to the sheet: Tab and Shift+Tab to the next or previous
// field, Enter to set, Escape to cancel.
Rectangle {
    id: field

    property string text: ""
    // What a screen reader calls the field ("Hours", ...).
    property string name: ""
    signal edited(string value)
    signal next_requested(int by)
    signal set_requested()
    signal cancel_requested()

    function take_focus() { input.forceActiveFocus(Qt.TabFocusReason) }

    width: 44
    height: 30
    radius: 6
    color: "#0CFFFFFF"
    border.width: 1
    border.color: "#19FFFFFF"

    TextInput {
        id: input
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
        activeFocusOnTab: true
        Keys.onTabPressed: field.next_requested(1)
        Keys.onBacktabPressed: field.next_requested(-1)
        Keys.onReturnPressed: field.set_requested()
        Keys.onEnterPressed: field.set_requested()
        Keys.onEscapePressed: field.cancel_requested()
        Accessible.role: Accessible.EditableText
        Accessible.name: field.name
        // What a reader speaks with the name as the field takes the keyboard.
        Accessible.description: text
    }
}
