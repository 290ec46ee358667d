import QtQuick
import "../../common"

// The About page's update row: a status dot and the running version at the
// left; the last check's status (only while there is one) and the update
// button at the right. The button is never disabled: a click raises
// check_for_updates, which downloads a known update or starts a check.
Item {
    id: row

    required property var settings
    property bool update_known: false
    property string status: ""
    property string version: ""

    readonly property string button_text: update_known ? "Download update"
                                          : status === "Checking..." ? "Checking..." : "Check now"

    implicitHeight: 36 + Math.max(version_text.implicitHeight, 30)
    height: implicitHeight

    Row {
        objectName: "update_left_group"
        x: 30
        y: 18
        height: row.height - 36
        spacing: 12

        Rectangle {
            objectName: "update_dot"
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: row.update_known ? "#FF453A" : "#34C759"
        }
        Text {
            id: version_text
            objectName: "update_row_version"
            height: parent.height
            text: row.version
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 13
            font.weight: 600
            color: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Row {
        objectName: "update_right_group"
        x: row.width - 30 - width
        y: 18
        height: row.height - 36
        spacing: 12

        // The status line exists only while there is a status.
        Loader {
            active: row.status !== ""
            visible: active
            height: parent.height
            sourceComponent: Text {
                objectName: "update_status_line"
                height: row.height - 36
                text: row.status
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 11
                font.weight: 700
                // A failed check reads in the page's red, not as good news.
                color: row.update_known ? "#FF9500" : row.status === "Connection failed" ? "#FF453A" : "#34C759"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Rectangle {
            objectName: "about_update_button"
            width: row.update_known ? 125 : 100
            height: 30
            radius: 15
            color: "#0CFFFFFF"
            border.width: 1
            border.color: "#19FFFFFF"

            Text {
                objectName: "about_update_label"
                anchors.centerIn: parent
                text: row.button_text
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: 700
                color: "#FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            PressArea {
                objectName: "about_update_area"
                anchors.fill: parent
                name: row.button_text
                onActivated: row.settings.invoke_check_for_updates()
            }
        }
    }
}
