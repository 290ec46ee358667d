import QtQuick
import "../../common"

// One row of the Keyboard Shortcuts page: the shortcut's title and a line of
// description on the left; on the right the key box (the stored text,
// "Press keys..." while this shortcut records, "None" when there is none)
// and, while a text is stored, the "Clear" button. The row knows neither
// its shortcut id nor where its values come from: the page binds them.
Item {
    id: row

    property string title: ""
    property string description: ""
    property string shortcut_text: ""
    property bool recording: false
    // Set while another program holds the stored combination: said in place
    // of the description, and to a reader with the key box.
    property string not_held: ""
    readonly property string not_held_text: not_held === "" ? ""
        : "Not taken: another program holds " + not_held + ". Record another combination."

    signal record_clicked()
    signal clear_clicked()

    readonly property string key_label: recording ? "Press keys..." : (shortcut_text !== "" ? shortcut_text : "None")
    // "recording", "set" or "empty"
    readonly property string box_state: recording ? "recording" : (shortcut_text !== "" ? "set" : "empty")

    height: 72

    // Readers hear the recording start and the combination it took.
    property bool recorded: false
    onRecordingChanged: if (!recording) recorded = true
    Announcer {
        objectName: "shortcut_announcer"
        message: row.recording ? "Press keys..." : row.recorded ? row.title + ": " + row.key_label : ""
    }

    Column {
        id: texts
        x: 30
        y: 14 + (44 - height) / 2
        spacing: 4

        Text {
            objectName: "shortcut_title"
            width: Math.max(implicitWidth, description_text.implicitWidth)
            text: row.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: 600
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: description_text
            objectName: "shortcut_description"
            text: row.not_held_text !== "" ? row.not_held_text : row.description
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: 400
            color: row.not_held_text !== "" ? "#FF453A" : "#72FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Row {
        id: controls
        x: row.width - 30 - width
        y: 14
        spacing: 8

        Rectangle {
            id: key_box
            objectName: "shortcut_key_box"
            width: 140
            height: 30
            radius: 15
            border.width: 1
            color: row.box_state === "recording" ? "#2600E5FF" : row.box_state === "set" ? "#0FFFFFFF" : "#05FFFFFF"
            border.color: row.box_state === "recording" ? "#00E5FF" : row.box_state === "set" ? "#26FFFFFF" : "#0CFFFFFF"

            // A label wider than the box stays centred and reaches past it.
            Text {
                objectName: "shortcut_key_label"
                x: (140 - width) / 2
                y: (30 - height) / 2
                text: row.key_label
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: 700
                color: row.box_state === "recording" ? "#00E5FF" : row.box_state === "set" ? "#FFFFFF" : "#4CFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PressArea {
                id: record_area
                objectName: "shortcut_record_area"
                anchors.fill: parent
                name: row.title + ": " + row.key_label
                Accessible.description: row.not_held_text
                ring_radius: 15
                onActivated: row.record_clicked()
            }
        }

        Loader {
            active: row.shortcut_text !== ""
            visible: active
            sourceComponent: ShortcutClearButton {
                shortcut_title: row.title
                // The button goes with the combination: the keyboard stays
                // on the row, at its key box.
                onClicked: {
                    if (has_keyboard)
                        record_area.forceActiveFocus(Qt.TabFocusReason)
                    row.clear_clicked()
                }
            }
        }
    }
}
