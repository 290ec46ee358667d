import QtQuick
import Lumox
import "../../controls"

// The editor's Appearance tab: the edited widget's background opacity (the
// window holds a fraction, the slider shows and sends whole percent) and its
// corner radius.
Column {
    id: panel

    required property var settings

    spacing: 14
    readonly property real minimum_width: Math.max(60, opacity_row.implicitWidth, radius_row.implicitWidth)

    WidgetEditorSliderRow {
        id: opacity_row
        objectName: "editor_opacity_row"
        label: "Widget Background Opacity"
        minimum: 10
        maximum: 100
        unit: "%"
        value: Math.max(-2147483648, Math.min(2147483647, Ui.round_half_away(panel.settings.widgets_opacity * 100) || 0))
        onChanged: (v) => {
            panel.settings.widgets_opacity = v / 100
            panel.settings.invoke_int_setting_changed("widgets-opacity", v)
        }
    }
    RowDivider {}
    WidgetEditorSliderRow {
        id: radius_row
        objectName: "editor_radius_row"
        label: "Widget Corner Radius"
        minimum: 0
        maximum: 40
        unit: "px"
        value: panel.settings.widget_corner_radius
        onChanged: (v) => {
            panel.settings.widget_corner_radius = v
            panel.settings.invoke_int_setting_changed("widgets-stats-border-radius", v)
        }
    }
}
