import QtQuick
import "../../../common"
import "../../controls"

// The editor's General tab: the engine, instance, lock and click-through
// switches, the edited widget's 24-hour, seconds and am/pm switches and its
// text colour. Each change writes its window property, then sends its key.
Column {
    id: panel

    required property var settings

    readonly property var swatches: ["#FFFFFF", "#FF2D55", "#00E5FF", "#FFCC00", "#A000FF", "#34C759"]

    spacing: 14
    // The widest row's label and switch, at least a divider's 60.
    readonly property real minimum_width: {
        let w = 60
        for (let i = 0; i < children.length; ++i)
            w = Math.max(w, children[i].implicitWidth || 0)
        return w
    }

    function send(key, value) { panel.settings.invoke_bool_setting_changed(key, value) }

    WidgetEditorToggleRow {
        objectName: "editor_instance_row"
        label: "Enable Widget Instance"
        checked: panel.settings.widgets_enabled && panel.settings.widgets_clock_enabled
        onToggled: (v) => {
            if (v)
                panel.settings.switch_clock_widgets_on()
            else
                panel.settings.clear_all_widgets()
        }
    }
    RowDivider {}
    WidgetEditorToggleRow {
        objectName: "editor_master_row"
        label: "Enable Master Widgets Engine"
        checked: panel.settings.widgets_enabled
        onToggled: (v) => { panel.settings.widgets_enabled = v; panel.send("widgets-enabled", v) }
    }
    RowDivider {}
    WidgetEditorToggleRow {
        objectName: "editor_lock_row"
        label: "Lock Position"
        checked: panel.settings.widgets_locked
        onToggled: (v) => { panel.settings.widgets_locked = v; panel.send("widgets-locked", v) }
    }
    RowDivider {}
    WidgetEditorToggleRow {
        objectName: "editor_click_through_row"
        label: "Click-Through (Ignore Mouse Clicks)"
        checked: panel.settings.widgets_click_through
        onToggled: (v) => { panel.settings.widgets_click_through = v; panel.send("widgets-click-through", v) }
    }
    RowDivider {}
    WidgetEditorToggleRow {
        objectName: "editor_24h_row"
        label: "Use 24-Hour Format"
        checked: panel.settings.widget_24h
        onToggled: (v) => { panel.settings.widget_24h = v; panel.send("widgets-stats-show-cpu", v) }
    }
    WidgetEditorToggleRow {
        objectName: "editor_seconds_row"
        label: "Show Seconds"
        checked: panel.settings.widget_show_seconds
        onToggled: (v) => { panel.settings.widget_show_seconds = v; panel.send("widgets-stats-show-ram", v) }
    }
    WidgetEditorToggleRow {
        objectName: "editor_ampm_row"
        label: "Show AM/PM Label"
        checked: panel.settings.widget_show_ampm
        onToggled: (v) => { panel.settings.widget_show_ampm = v; panel.send("widgets-stats-show-battery", v) }
    }
    RowDivider {}
    StudioText {
        text: "CLOCK TEXT ACCENT COLOR"
        font.pixelSize: 10
        font.weight: 800
        color: "#66FFFFFF"
    }
    Row {
        id: swatch_row
        objectName: "editor_swatch_row"
        height: 18
        spacing: 8
        Repeater {
            model: panel.swatches
            delegate: Rectangle {
                required property string modelData
                objectName: "editor_swatch_" + modelData.substring(1)
                width: 18
                height: 18
                radius: 9
                color: modelData
                border.width: 2
                border.color: Qt.colorEqual(panel.settings.widget_accent_color, modelData) ? "#FFFFFF" : "#00FFFFFF"
                PressArea {
                    objectName: "editor_swatch_area"
                    anchors.fill: parent
                    role: Accessible.RadioButton
                    choice_group: swatch_row
                    name: "Accent colour " + parent.modelData
                    checkable: true
                    checked: Qt.colorEqual(panel.settings.widget_accent_color, parent.modelData)
                    ring_radius: 9
                    onActivated: {
                        panel.settings.widget_accent_color = parent.modelData
                        panel.settings.invoke_string_setting_changed("widgets-stats-cpu-color", parent.modelData)
                    }
                }
            }
        }
    }
}
