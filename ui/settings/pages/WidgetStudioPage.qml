import QtQuick
import "../../common"
import QtQuick.Controls
import Lumox
import "widget_studio"
import "../../widgets" as Desk

// Widget Studio ("widgets"): the clock widget tile that adds desktop clock
// widgets, a card per clock widget (at most five), and the Customize Widget
// editor with its live preview, General and Appearance tabs, Reset and Apply.
// The page keeps nothing itself: it shows settings window properties and
// sends every change as a key (or a widget index) whose handler writes
// settings.json and moves the desktop widgets at once.
//
// Layout: a row of the main column (stretch 7) and the editor (300 to 340
// wide, stretch 3), exactly page_area_height - 60 high; the cells are placed
// by the box rule of Ui.box.
Item {
    id: page

    required property var settings
    property real page_area_height: 0

    readonly property bool clock_kind_selected: settings.selected_widget_kind === settings.clock_widget_kind
    readonly property int clock_count: settings.widgets_clock_count
    // Slots 0..4 with a card, and whether the add card follows them.
    readonly property int card_count: settings.widgets_enabled ? Math.max(0, Math.min(5, clock_count)) : 0
    readonly property bool add_widget_card_visible: clock_count < 5

    signal add_clock_widget()
    signal select_clock_kind()
    onAdd_clock_widget: run_add_sequence()
    onSelect_clock_kind: settings.selected_widget_kind = settings.clock_widget_kind

    // --- actions ---------------------------------------------------------
    // The add sequence runs from here, not from the add card: the card is
    // gone once the count reaches five, and every step must still run. The
    // steps themselves are the settings window's (add_clock_widget).
    function run_add_sequence() {
        const message = page.settings.add_clock_widget()
        if (message !== "")
            added_message = message
    }
    property string added_message: ""
    Announcer {
        objectName: "widget_added_announcer"
        message: page.added_message
    }

    // --- layout ----------------------------------------------------------
    readonly property var filter_chips: [["All", "#A000FF", "#FFFFFF"], ["Productivity", "#0AFFFFFF", "#7FFFFFFF"],
        ["System", "#0AFFFFFF", "#7FFFFFFF"], ["Utility", "#0AFFFFFF", "#7FFFFFFF"]]
    readonly property real size_selector_width: size_label.width + 4 * 28 + 4 * 4
    TextMetrics {
        id: size_label_metrics
        text: "Size:  "
        font.pixelSize: 11
        font.weight: 700
    }
    readonly property real card_row_width: card_count * 170 + (add_widget_card_visible ? 120 : (card_count > 0 ? -10 : 0))
    // The cards' height (the add card alone: its 50).
    readonly property real card_row_height: card_row.implicitHeight
    readonly property real main_min_width: Math.max(title.implicitWidth, subtitle.implicitWidth,
                                                    filter_row.implicitWidth + size_selector_width, 160,
                                                    card_row_width, active_title.implicitWidth + clear_label.implicitWidth)
    readonly property real editor_preferred_width: Math.max(
        editor_title.implicitWidth + 24, lock_badge.implicitWidth + preview_kind.implicitWidth + 32,
        tab_general_label.implicitWidth + tab_appearance_label.implicitWidth + 4, 50,
        reset_label.implicitWidth, apply_label.implicitWidth) + 40
    readonly property var columns: Ui.box(width, 0, 0, 24, "stretch", [
        { min: main_min_width, preferred: main_min_width, stretch: 7 },
        { min: 300, max: 340, preferred: Math.min(340, Math.max(300, editor_preferred_width)), stretch: 3 }])
    readonly property real main_width: columns[0][1]
    readonly property real editor_x: columns[1][0]
    readonly property real editor_width: columns[1][1]

    readonly property real header_height: title.implicitHeight + 4 + subtitle.implicitHeight
    readonly property real section_height: active_header.height + 10 + card_row_height
    // An empty card row (engine off, five or more widgets) takes the spare
    // height itself, so the section starts right below the tile.
    readonly property bool card_row_empty: card_count === 0 && !add_widget_card_visible
    readonly property var rows: Ui.box(height, 0, 0, 20, "stretch", [
        { min: header_height, max: header_height, preferred: header_height },
        { min: 28, max: 28, preferred: 28 },
        { min: 162, max: 162, preferred: 162 },
        { min: 0, preferred: 0, stretch: card_row_empty ? 0 : 1 },
        card_row_empty ? { min: section_height, preferred: section_height, stretch: 1 }
                       : { min: section_height, max: section_height, preferred: section_height }])

    height: Math.max(0, page_area_height - 60)
    readonly property real minimum_width: main_min_width + 24 + 300
    implicitHeight: height

    // --- the main column -------------------------------------------------
    Item {
        id: main_column
        objectName: "studio_main_column"
        width: page.main_width
        height: page.height

        StudioText {
            id: title
            objectName: "page_title"
            text: "Widget Studio"
            font.pixelSize: 32
            font.weight: 900
            color: "#FFFFFF"
        }
        StudioText {
            id: subtitle
            y: title.implicitHeight + 4
            text: "Choose and customize widgets to build your perfect desktop workspace."
            font.pixelSize: 13
            color: "#66FFFFFF"
        }

        Item {
            objectName: "studio_toolbar"
            y: page.rows[1][0]
            width: parent.width
            height: 28
            Row {
                id: filter_row
                spacing: 8
                Repeater {
                    model: page.filter_chips
                    delegate: Rectangle {
                        required property var modelData
                        width: chip_label.implicitWidth + 28
                        height: 28
                        radius: 14
                        color: modelData[1]
                        StudioText {
                            id: chip_label
                            x: 14
                            height: 28
                            verticalAlignment: Text.AlignVCenter
                            text: parent.modelData[0]
                            font.pixelSize: 11
                            font.weight: 700
                            color: parent.modelData[2]
                        }
                    }
                }
            }
            Row {
                objectName: "size_selector"
                x: parent.width - page.size_selector_width
                spacing: 4
                StudioText {
                    id: size_label
                    // As wide as its text with the two closing spaces, which
                    // a text's own width leaves out.
                    width: size_label_metrics.advanceWidth
                    height: 28
                    verticalAlignment: Text.AlignVCenter
                    text: "Size:  "
                    font.pixelSize: 11
                    font.weight: 700
                    color: "#66FFFFFF"
                }
                Repeater {
                    model: ["S", "M", "L", "XL"]
                    delegate: WidgetSizeChip {
                        required property string modelData
                        objectName: "size_chip_" + modelData
                        settings: page.settings
                        chip_size_name: modelData
                    }
                }
            }
        }

        Rectangle {
            id: tile
            objectName: "clock_widget_tile"
            y: page.rows[2][0]
            width: 160
            height: 162
            radius: 16
            border.width: 1.5
            color: page.clock_kind_selected ? "#14A000FF" : "#05FFFFFF"
            border.color: page.clock_kind_selected ? "#A000FF" : "#0CFFFFFF"
            Behavior on color { ColorAnimation { duration: 150 } }
            Behavior on border.color { ColorAnimation { duration: 150 } }

            PressArea {
                objectName: "clock_widget_tile_area"
                anchors.fill: parent
                name: "Clock Widget"
                ring_radius: 16
                onActivated: page.select_clock_kind()
            }
            Item {
                id: tile_title_row
                x: 10
                y: 10
                width: 140
                height: Math.max(tile_title.implicitHeight, 20)
                StudioText {
                    id: tile_title
                    text: "Clock Widget"
                    font.pixelSize: 11
                    font.weight: 700
                    color: "#FFFFFF"
                }
                Rectangle {
                    objectName: "tile_add_button"
                    x: 120
                    width: 20
                    height: 20
                    radius: 10
                    color: "#2DA000FF"
                    border.width: 1
                    border.color: "#7FA000FF"
                    StudioText {
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 12
                        font.weight: 800
                        color: "#A000FF"
                    }
                    PressArea {
                        objectName: "tile_add_area"
                        anchors.fill: parent
                        name: "Add Clock Widget"
                        ring_radius: 10
                        onActivated: page.add_clock_widget()
                    }
                }
            }
            RoundedGradient {
                id: tile_preview
                x: 10
                y: 10 + tile_title_row.height + 8
                width: 140
                height: 100
                radius: 12
                angle: 145
                color0: "#CC16161A"
                color1: "#D8050508"
                border_width: 1
                border_color: "#19FFFFFF"
                // The time and the date share what the badge row leaves.
                readonly property real spare: Math.max(0, 100 - 14 - 20 - tile_time.implicitHeight - tile_date.implicitHeight) / 2

                RoundedGradient {
                    anchors.fill: parent
                    radius: 12
                    angle: 135
                    color0: "#1EFFFFFF"
                    color1: "#00FFFFFF"
                    position1: 0.4
                }
                Item {
                    x: 10
                    y: 6
                    width: 120
                    height: 20
                    StudioText {
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        text: "CLOCK"
                        font.pixelSize: 7
                        font.weight: 950
                        color: "#B2FFFFFF"
                    }
                    StudioText {
                        anchors.right: parent.right
                        height: 20
                        verticalAlignment: Text.AlignVCenter
                        text: "DRAG"
                        font.pixelSize: 6
                        font.weight: 950
                        color: "#3FFFFFFF"
                    }
                }
                StudioText {
                    id: tile_time
                    x: 10
                    y: 26
                    width: 120
                    height: implicitHeight + tile_preview.spare
                    verticalAlignment: Text.AlignVCenter
                    text: "12:07"
                    font.pixelSize: 24
                    font.weight: 760
                    color: "#FFFFFF"
                }
                StudioText {
                    id: tile_date
                    x: 10
                    y: tile_time.y + tile_time.height
                    width: 120
                    text: "Wednesday, 20 May"
                    font.pixelSize: 8
                    font.weight: 700
                    color: "#7FFFFFFF"
                }
            }
        }

        Item {
            id: active_section
            objectName: "active_widgets_section"
            y: page.rows[4][0]
            width: parent.width
            height: page.rows[4][1]

            Item {
                id: active_header
                width: parent.width
                height: Math.max(active_title.implicitHeight, clear_label.implicitHeight)
                StudioText {
                    id: active_title
                    text: "Active Widgets"
                    font.pixelSize: 15
                    font.weight: 800
                    color: "#FFFFFF"
                }
                Item {
                    objectName: "clear_all_button"
                    x: parent.width - width
                    width: clear_label.implicitWidth
                    height: parent.height
                    StudioText {
                        id: clear_label
                        anchors.centerIn: parent
                        text: "Clear All"
                        font.pixelSize: 11
                        font.weight: 700
                        color: "#66FFFFFF"
                    }
                    PressArea {
                        objectName: "clear_all_area"
                        anchors.fill: parent
                        name: "Clear All"
                        onActivated: page.settings.clear_all_widgets()
                    }
                }
            }
            Row {
                id: card_row
                objectName: "card_row"
                y: active_header.height + 10
                spacing: 10

                Repeater {
                    model: page.card_count
                    delegate: WidgetCard {
                        required property int index
                        objectName: "widget_card_" + index
                        settings: page.settings
                        slot: index
                    }
                }
                Loader {
                    objectName: "add_card_slot"
                    active: page.add_widget_card_visible
                    sourceComponent: AddWidgetCard {
                        objectName: "add_widget_card"
                        onAdd_requested: page.add_clock_widget()
                    }
                }
            }
        }
    }

    // --- the Customize Widget editor --------------------------------------
    Rectangle {
        id: editor
        objectName: "widget_editor"
        x: page.editor_x
        width: page.editor_width
        height: page.height
        radius: 20
        color: "#09090E"
        border.width: 1
        border.color: "#0AFFFFFF"

        readonly property real inner_width: width - 40
        readonly property real header_height: Math.max(editor_title.implicitHeight + 2 + editor_kind.implicitHeight, 24)
        readonly property real body_height: Math.max(50, height - 40 - 4 * 16 - header_height - 120 - 32 - 86)

        Item {
            id: editor_header
            x: 20
            y: 20
            width: editor.inner_width
            height: editor.header_height
            StudioText {
                id: editor_title
                text: "Customize Widget"
                font.pixelSize: 16
                font.weight: 800
                color: "#FFFFFF"
            }
            StudioText {
                id: editor_kind
                y: editor_title.implicitHeight + 2
                text: "Clock Widget"
                font.pixelSize: 11
                font.weight: 600
                color: "#A000FF"
            }
            Rectangle {
                objectName: "editor_close_button"
                x: parent.width - 24
                width: 24
                height: 24
                radius: 12
                color: "#0CFFFFFF"
                StudioText {
                    anchors.centerIn: parent
                    text: "\u2715"
                    font.pixelSize: 10
                    color: "#FFFFFF"
                }
                PressArea {
                    objectName: "editor_close_area"
                    anchors.fill: parent
                    name: "Close Editor"
                    ring_radius: 12
                    onActivated: page.select_clock_kind()
                }
            }
        }

        // The live preview: the desktop widget's card at the edited values.
        Desk.WidgetCard {
            id: preview
            objectName: "editor_preview"
            // A picture of the widget: its drag and menu area is the desktop
            // widget's, and here it takes no input (nor the keyboard).
            enabled: false
            x: 20
            y: editor_header.y + editor_header.height + 16
            width: editor.inner_width
            height: 120
            radius: page.settings.widget_corner_radius
            background_opacity: page.settings.widgets_opacity
            locked: true

            readonly property string widget_preview_badge_text: page.settings.widgets_locked ? "LOCKED" : "DRAG"
            readonly property string widget_preview_time_text: (page.settings.widget_24h ? "23:07" : "12:07")
                                                              + (page.settings.widget_show_seconds ? ":00" : "")
            readonly property bool widget_editor_ampm_visible: !page.settings.widget_24h && page.settings.widget_show_ampm
            // The time row and the date share what the text column leaves.
            readonly property real spare: (72 - 2 - 2 - preview_time.implicitHeight - preview_date.implicitHeight) / 2

            Item {
                x: 16
                width: parent.width - 32
                height: 34
                StudioText {
                    id: preview_kind
                    height: 34
                    verticalAlignment: Text.AlignVCenter
                    text: "CLOCK"
                    font.pixelSize: 10
                    font.weight: 950
                    color: "#BCFFFFFF"
                }
                StudioText {
                    id: lock_badge
                    objectName: "editor_preview_badge"
                    anchors.right: parent.right
                    height: 34
                    verticalAlignment: Text.AlignVCenter
                    text: preview.widget_preview_badge_text
                    font.pixelSize: 9
                    font.weight: 950
                    color: "#47FFFFFF"
                }
            }
            Row {
                id: preview_time_row
                objectName: "editor_preview_time_row"
                x: 16
                y: 34 + 2
                height: preview_time.implicitHeight + preview.spare
                spacing: 4
                StudioText {
                    id: preview_time
                    objectName: "editor_preview_time"
                    height: preview_time_row.height
                    verticalAlignment: Text.AlignBottom
                    text: preview.widget_preview_time_text
                    font.pixelSize: page.settings.widget_show_seconds ? 30 : 38
                    font.weight: 760
                    color: page.settings.widget_accent_color
                }
                Loader {
                    objectName: "editor_ampm_slot"
                    active: preview.widget_editor_ampm_visible
                    height: preview_time_row.height
                    sourceComponent: Item {
                        // WidgetEditorAmPmLabel: its bottom 2 px above the time's.
                        width: ampm_label.implicitWidth
                        height: preview_time_row.height
                        StudioText {
                            id: ampm_label
                            objectName: "editor_preview_ampm"
                            y: -2
                            height: parent.height
                            verticalAlignment: Text.AlignBottom
                            text: "pm"
                            font.pixelSize: 20
                            font.weight: 760
                            color: page.settings.widget_accent_color
                        }
                    }
                }
            }
            StudioText {
                id: preview_date
                objectName: "editor_preview_date"
                x: 16
                y: preview_time_row.y + preview_time_row.height + 2
                text: "Wednesday, 20 May"
                font.pixelSize: 12
                font.weight: 750
                color: "#8CFFFFFF"
            }
        }

        Rectangle {
            id: tab_bar
            objectName: "editor_tab_bar"
            x: 20
            y: preview.y + 120 + 16
            width: editor.inner_width
            height: 32
            radius: 8
            color: "#07FFFFFF"
            readonly property var tabs: Ui.box(width, 2, 2, 0, "stretch", [
                { min: tab_general_label.implicitWidth, preferred: tab_general_label.implicitWidth, stretch: 1 },
                { min: tab_appearance_label.implicitWidth, preferred: tab_appearance_label.implicitWidth, stretch: 1 }])

            Rectangle {
                objectName: "editor_tab_general"
                x: tab_bar.tabs[0][0]
                y: 2
                width: tab_bar.tabs[0][1]
                height: 28
                radius: 6
                color: page.settings.widget_editor_tab === "general" ? "#0FFFFFFF" : "#00FFFFFF"
                StudioText {
                    id: tab_general_label
                    objectName: "editor_tab_general_label"
                    anchors.centerIn: parent
                    text: "General"
                    font.pixelSize: 11
                    font.weight: 700
                    color: "#FFFFFF"
                }
                PressArea {
                    objectName: "editor_tab_general_area"
                    anchors.fill: parent
                    role: Accessible.PageTab
                    name: "General"
                    ring_radius: 6
                    Accessible.selectable: true
                    Accessible.selected: page.settings.widget_editor_tab === "general"
                    onActivated: page.settings.widget_editor_tab = "general"
                }
            }
            Rectangle {
                objectName: "editor_tab_appearance"
                x: tab_bar.tabs[1][0]
                y: 2
                width: tab_bar.tabs[1][1]
                height: 28
                radius: 6
                color: page.settings.widget_editor_tab === "appearance" ? "#0FFFFFFF" : "#00FFFFFF"
                StudioText {
                    id: tab_appearance_label
                    objectName: "editor_tab_appearance_label"
                    anchors.centerIn: parent
                    text: "Appearance"
                    font.pixelSize: 11
                    font.weight: 700
                    color: "#FFFFFF"
                }
                PressArea {
                    objectName: "editor_tab_appearance_area"
                    anchors.fill: parent
                    role: Accessible.PageTab
                    name: "Appearance"
                    ring_radius: 6
                    Accessible.selectable: true
                    Accessible.selected: page.settings.widget_editor_tab === "appearance"
                    onActivated: page.settings.widget_editor_tab = "appearance"
                }
            }
        }

        ScrollView {
            id: editor_body
            objectName: "editor_body"
            x: 20
            y: tab_bar.y + 32 + 16
            width: editor.inner_width
            height: editor.body_height
            clip: true
            readonly property Item panel: general_loader.item ? general_loader.item : appearance_loader.item
            contentWidth: Math.max(availableWidth, panel ? panel.minimum_width : 0)
            contentHeight: Math.max(availableHeight, panel ? panel.implicitHeight : 0)
            // A bar only while the panel does not fit (a hidden one would
            // still take the clicks along its edge).
            ScrollBar.vertical.policy: panel && panel.implicitHeight > height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: panel && panel.minimum_width > width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            // The shown bar keeps a 14 px strip of its own beside the panel.
            rightPadding: ScrollBar.vertical.policy === ScrollBar.AsNeeded ? 14 : 0
            bottomPadding: ScrollBar.horizontal.policy === ScrollBar.AsNeeded ? 14 : 0

            Item {
                width: editor_body.contentWidth
                height: editor_body.contentHeight
                Loader {
                    id: general_loader
                    objectName: "general_panel_slot"
                    width: parent.width
                    active: page.settings.widget_editor_tab === "general"
                    sourceComponent: WidgetEditorGeneralPanel {
                        objectName: "general_panel"
                        settings: page.settings
                    }
                }
                Loader {
                    id: appearance_loader
                    objectName: "appearance_panel_slot"
                    width: parent.width
                    active: page.settings.widget_editor_tab === "appearance"
                    sourceComponent: WidgetEditorAppearancePanel {
                        objectName: "appearance_panel"
                        settings: page.settings
                    }
                }
            }
        }

        Column {
            x: 20
            y: editor_body.y + editor_body.height + 16
            width: editor.inner_width
            spacing: 10
            Rectangle {
                objectName: "reset_defaults_button"
                width: parent.width
                height: 38
                radius: 8
                color: "#0AFFFFFF"
                StudioText {
                    id: reset_label
                    anchors.centerIn: parent
                    text: "Reset to Default"
                    font.pixelSize: 11
                    font.weight: 700
                    color: "#99FFFFFF"
                }
                PressArea {
                    objectName: "reset_defaults_area"
                    anchors.fill: parent
                    name: "Reset to Default"
                    ring_radius: 8
                    onActivated: page.settings.reset_widget_defaults()
                }
            }
            Rectangle {
                objectName: "apply_changes_button"
                width: parent.width
                height: 38
                radius: 8
                color: "#A000FF"
                StudioText {
                    id: apply_label
                    anchors.centerIn: parent
                    text: "Apply Changes"
                    font.pixelSize: 11
                    font.weight: 800
                    color: "#FFFFFF"
                }
                PressArea {
                    objectName: "apply_changes_area"
                    anchors.fill: parent
                    name: "Apply Changes"
                    ring_radius: 8
                    onActivated: page.settings.apply_widget_changes()
                }
            }
        }
    }
}
