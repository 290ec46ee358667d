import QtQuick
import "../../common"

// One event sound on the Sounds page: its name over a line that describes
// it or names its custom file, and the Preview, Upload/Replace, Reset and
// on/off controls. The row knows neither its sound id nor its key: it raises
// its four signals and the page turns them into the window's callbacks.
// Only the switch changes a value of the row (`sound_enabled`), and only
// when the page's link does not do it first.
Item {
    id: row

    property string title: ""
    property string description: ""
    property string custom_sound: ""
    property bool sound_enabled: false
    property bool row_active: true
    // Why the last upload changed nothing; shown instead of the second line.
    property string notice: ""

    readonly property bool has_custom: custom_sound !== ""
    readonly property string second_line: notice !== "" ? notice
                                         : has_custom ? "Custom sound: " + custom_sound : description
    readonly property real controls_width: controls.width

    signal preview_clicked()
    signal upload_clicked()
    signal reset_clicked()
    signal sound_toggled(bool value)

    width: parent ? parent.width : 0
    implicitHeight: 80
    height: 80

    Item {
        id: text_column
        x: 30
        y: 16
        // The second line counts at most 450; a narrow row shrinks it further.
        width: Math.max(title_text.implicitWidth, second_text.width)
        height: 48

        Column {
            y: (parent.height - implicitHeight) / 2
            spacing: 4

            Text {
                id: title_text
                objectName: "sound_title"
                text: row.title
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: 600
                color: row.row_active ? "#FFFFFF" : "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: second_text
                objectName: "sound_second_line"
                width: Math.max(0, Math.min(implicitWidth, 450, row.width - 60 - 24 - controls.width))
                text: row.second_line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: 400
                color: !row.row_active ? "#3FFFFFFF"
                       : row.notice !== "" ? "#FF453A"
                       : row.has_custom ? "#00E5FF" : "#7FFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Row {
        id: controls
        objectName: "sound_controls"
        x: row.width - 30 - width
        y: 16
        height: 48
        spacing: 12

        SoundRowButton {
            objectName: "sound_preview"
            width: 72
            label: "Preview"
            sound_title: row.title
            row_active: row.row_active
            onClicked: row.preview_clicked()
        }
        SoundRowButton {
            objectName: "sound_upload"
            width: row.has_custom ? 72 : 64
            label: row.has_custom ? "Replace" : "Upload"
            sound_title: row.title
            row_active: row.row_active
            onClicked: row.upload_clicked()
        }
        Loader {
            objectName: "sound_reset"
            active: row.has_custom
            visible: active
            sourceComponent: SoundResetButton {
                row_active: row.row_active
                onClicked: row.reset_clicked()
            }
        }
        Item {
            objectName: "sound_switch"
            width: 40
            height: 24

            Rectangle {
                objectName: "sound_track"
                anchors.fill: parent
                radius: 12
                color: !row.row_active ? "#07FFFFFF" : row.sound_enabled ? "#00E5FF" : "#0FFFFFFF"
                Behavior on color {
                    ColorAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
                }
            }
            Rectangle {
                objectName: "sound_knob"
                x: row.sound_enabled ? 18 : 2
                y: 2
                width: 20
                height: 20
                radius: 10
                color: row.row_active ? "#FFFFFF" : "#33FFFFFF"
                Behavior on x {
                    NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0.32, 0.72, 0, 1, 1, 1] }
                }
            }
            PressArea {
                objectName: "sound_switch_area"
                anchors.fill: parent
                enabled: row.row_active
                role: Accessible.CheckBox
                name: row.title
                checkable: true
                checked: row.sound_enabled
                ring_radius: 12
                onActivated: {
                    const value = !row.sound_enabled
                    row.sound_toggled(value)
                    // The page's link has moved it already; an unlinked row flips itself.
                    if (row.sound_enabled !== value)
                        row.sound_enabled = value
                }
            }
        }
    }
}
