import QtQuick
import Lumox
import "panels"
import "clock"
import "worldclock"
import "menus"
import "shelf"
import "../common"
import "../common/menu_keys.js" as MenuKeys

// The expanded island: the pill's touch area, the content layer (tab bar row
// above the panel area with its nine panel layers) and the popups above them.
// It fills the pill and lives inside the pill's expanded-content gate. Every
// value comes from the island's state object by binding, each panel's inputs
// where its slot declares it; the panels raise the island's callbacks
// themselves.
Item {
    id: host
    objectName: "panel_host"

    required property var island
    // The pill layer's offset in the window (pill_x, pill_y), for the
    // positions that are handed on in window coordinates.
    property real pill_x: 0
    property real pill_y: 0
    // The pill's fill under the panels (transparent: not known).
    property color pill_fill: "transparent"

    readonly property real pill_width: width
    readonly property real pill_height: height
    readonly property real content_width: pill_width - 32
    readonly property real content_offset_y: island.pill_state === "closing-content" ? -6
                                                                                      : (island.pill_progress - 1) * 10
    readonly property real enter_offset: island.slide_direction === "backward" ? -58 : 58
    readonly property real exit_offset: island.slide_direction === "backward" ? 52 : -52

    function panel_present(id) { return island.active_tab === id || island.previous_tab === id }

    // Escape closes what is open on top: a menu, then the date picker, then
    // the timer editor, then an island opened from the keyboard. The island
    // has the keyboard only while one of them is open; the host takes the
    // focus as a popup opens, so that Escape reaches it (the timer editor's
    // fields take it themselves).
    function close_on_escape() {
        if (host.any_menu_open) {
            host.close_all_menus()
        } else if (island.calendar_picker_open) {
            host.calendar_picker_dismissed()
        } else if (island.timer_editor_open) {
            island.timer_editor_open = false
            island.invoke_timer_editor_closed()
        } else if (island.keyboard_open) {
            island.invoke_collapse_requested()
        } else {
            return false
        }
        return true
    }
    Keys.onEscapePressed: event => { event.accepted = host.close_on_escape() }
    // The Menu key or Shift+F10 where no control has a menu of its own opens
    // the island's menu beside the focused control.
    Keys.onPressed: event => {
        if (!MenuKeys.asks_for_menu(event) || host.any_menu_open)
            return
        const focused = host.Window.activeFocusItem
        const at = focused && focused !== host ? focused.mapToItem(host, focused.width / 2, focused.height)
                                               : Qt.point(host.width / 2, 40)
        host.open_from_keys(() => host.open_notch_menu(at.x, at.y))
        event.accepted = true
    }

    // A popup opened from the keyboard or by a screen reader takes the
    // keyboard to its first item (MenuSlot) and gives it back to the control
    // that had it when the popup closes.
    property bool menu_from_keys: false
    property Item focus_before_menu: null
    function open_from_keys(open) {
        const focused = host.Window.activeFocusItem
        host.focus_before_menu = focused && !focused.is_menu_item ? focused : null
        host.menu_from_keys = true
        open()
    }
    onAny_menu_openChanged: {
        if (any_menu_open) {
            if (!menu_from_keys)
                host.forceActiveFocus()
            return
        }
        const back = host.focus_before_menu
        host.menu_from_keys = false
        host.focus_before_menu = null
        if (back && back.visible)
            back.forceActiveFocus(Qt.TabFocusReason)
    }

    // Opened from the keyboard (a hotkey or the pill's press action): the
    // shown tab's button takes the keyboard, as Tab would reach it first.
    function focus_for_keyboard() {
        if (island.keyboard_open && island.content_visible && !host.any_menu_open)
            tab_bar.focus_tab(island.active_tab)
    }
    Connections {
        target: host.island
        function onKeyboard_openChanged() { host.focus_for_keyboard() }
        function onContent_visibleChanged() { host.focus_for_keyboard() }
        // A tab's hotkey or command switches the open island straight to the
        // tab: the keyboard goes to that tab's button, as on opening.
        function onActive_tabChanged() { host.focus_for_keyboard() }
    }
    Connections {
        target: host.island
        function onCalendar_picker_open_changed() {
            if (host.island.calendar_picker_open)
                host.forceActiveFocus()
        }
    }
    readonly property bool home_present: panel_present("home")
    readonly property bool media_present: panel_present("media")
    readonly property bool clock_present: panel_present("clock")
    readonly property bool shelf_present: panel_present("drop")
    readonly property bool stats_present: panel_present("stats")
    // The panels are fed only while they can be seen (ComponentSlot.live).
    readonly property bool content_shown: island.content_visible
    property bool shelf_built: false
    onShelf_presentChanged: if (shelf_present) shelf_built = true
    Component.onCompleted: {
        if (shelf_present)
            shelf_built = true
        focus_for_keyboard()
    }

    readonly property bool any_menu_open: island.notch_menu_open || island.keep_awake_menu_open
                                          || island.add_city_menu_open || island.remove_timezone_menu_open
                                          || island.shelf_item_menu_open
    // Input of the calendar card: a constant.
    readonly property var calendar_month_names: ["JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]

    // --- internal callbacks; each raises its public callback ------------------
    // The host's own entry points for the panels' events (the panels call the
    // island's callbacks and the menu openers below directly).
    signal calendar_sign_in_clicked()
    signal calendar_month_chosen(int month, int year)
    signal calendar_picker_dismissed()
    signal calendar_date_picked(int day, int month, int year)
    signal calendar_card_date_clicked()
    signal calendar_strip_scrolled(int offset)
    signal home_next_clicked()
    signal home_play_pause_clicked()
    signal home_previous_clicked()
    signal home_seek_back_clicked()
    signal home_seek_forward_clicked()
    signal shelf_clear_clicked()
    signal shelf_copy_clicked(string path)
    signal shelf_open_clicked(string path)
    signal shelf_remove_clicked(string id)
    signal share_provider_clicked()
    signal shelf_row_menu_requested(var request)    // {id, path, index, x, y}
    signal shelf_panel_menu_requested(var request)  // {x, y}

    onCalendar_sign_in_clicked: island.invoke_connect_calendar()
    onCalendar_month_chosen: (month, year) => island.invoke_calendar_month_selected(month, year)
    onCalendar_picker_dismissed: island.invoke_calendar_picker_dismissed()
    onCalendar_date_picked: (day, month, year) => island.invoke_calendar_date_picked(day, month, year)
    onCalendar_card_date_clicked: island.invoke_calendar_date_clicked()
    onCalendar_strip_scrolled: offset => island.invoke_calendar_strip_scrolled(offset)
    onHome_next_clicked: island.invoke_media_next()
    onHome_play_pause_clicked: island.invoke_media_play_pause()
    onHome_previous_clicked: island.invoke_media_previous()
    onHome_seek_back_clicked: island.invoke_media_seek_back()
    onHome_seek_forward_clicked: island.invoke_media_seek_forward()
    onShelf_clear_clicked: island.invoke_shelf_clear()
    onShelf_copy_clicked: path => island.invoke_shelf_copy_path(path)
    onShelf_open_clicked: path => island.invoke_shelf_open_file(path)
    onShelf_remove_clicked: id => island.invoke_shelf_remove_item(id)
    onShare_provider_clicked: island.invoke_share_provider_cycle()
    onShelf_row_menu_requested: request => open_shelf_row_menu(request)
    onShelf_panel_menu_requested: request => open_shelf_panel_menu(request)

    // --- popup state ----------------------------------------------------------
    // Opening a popup through these closes the other four.
    function open_only(flag) {
        island.notch_menu_open = flag === "notch"
        island.keep_awake_menu_open = flag === "keep_awake"
        island.add_city_menu_open = flag === "add_city"
        island.remove_timezone_menu_open = flag === "remove_timezone"
        island.shelf_item_menu_open = flag === "shelf_item"
    }
    function close_all_menus() { open_only("") }
    function open_notch_menu(x, y) {
        island.menu_x = x
        island.menu_y = y
        island.notch_menu_open = true
        island.keep_awake_menu_open = false
    }
    function open_keep_awake_menu(x, y) {
        island.menu_x = x
        island.menu_y = y
        island.keep_awake_menu_open = true
        island.notch_menu_open = false
    }
    function open_shelf_row_menu(r) {
        if (r.from_keys && !host.menu_from_keys) {
            host.open_from_keys(() => host.open_shelf_row_menu(r))
            return
        }
        island.menu_x = r.x + r.index * 148 + 184
        island.menu_y = r.y + 32
        island.shelf_menu_id = r.id
        island.shelf_menu_path = r.path
        island.shelf_menu_index = r.index
        open_only("shelf_item")
    }
    function open_shelf_panel_menu(r) {
        if (r.from_keys && !host.menu_from_keys) {
            host.open_from_keys(() => host.open_shelf_panel_menu(r))
            return
        }
        island.menu_x = r.x
        island.menu_y = r.y
        island.shelf_menu_index = -1
        open_only("shelf_item")
    }
    function open_add_city_menu(x, y) {
        island.menu_x = x
        island.menu_y = y
        open_only("add_city")
    }
    function open_remove_timezone_menu(code, x, y) {
        island.menu_x = x
        island.menu_y = y
        island.remove_timezone_code = code
        open_only("remove_timezone")
    }

    // --- 1. the pill's touch area ---------------------------------------------
    // For a screen reader a button whose press opens the island's menu.
    MouseArea {
        objectName: "pill_touch_area"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        Accessible.role: Accessible.Button
        Accessible.name: "Notch Menu"
        Accessible.onPressAction: host.open_from_keys(() => host.open_notch_menu(host.width / 2, 40))
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton)
                host.open_notch_menu(mouse.x, mouse.y)
        }
        onClicked: mouse => {
            if (mouse.button === Qt.LeftButton) {
                island.notch_menu_open = false
                island.keep_awake_menu_open = false
            }
        }
    }

    // --- 2. the content layer ------------------------------------------------
    Item {
        id: content_layer
        objectName: "content_layer"
        x: 0
        y: host.content_offset_y
        width: host.pill_width
        height: host.pill_height
        opacity: island.pill_progress
        layer.enabled: opacity > 0 && opacity < 1

        // The content column: margin 10, tab bar row 28, gap 8, panel area 186, margin 12.
        readonly property var rows: Ui.box(height, 10, 12, 0, "stretch",
                                           [{ min: 28, max: 28, preferred: 28, stretch: 0 },
                                            { min: 8, max: 8, preferred: 8 },
                                            { min: 186, max: 186, preferred: 186 }])

        TabBar {
            id: tab_bar
            objectName: "tab_bar"
            host: host
            x: 16
            y: content_layer.rows[0][0]
            width: host.content_width
            height: content_layer.rows[0][1]
        }

        // Drawn over the panel area, its right edge under the tab bar's.
        KeepAwakeRefusal {
            island: host.island
            z: 1
            x: 16 + host.content_width - width
            y: content_layer.rows[0][0] + content_layer.rows[0][1] + 2
        }

        Item {
            id: panel_area
            objectName: "panel_area"
            x: 16
            y: content_layer.rows[2][0]
            width: host.content_width
            height: content_layer.rows[2][1]

            PanelLayer {
                objectName: "home_layer"
                host: host
                panel_id: "home"
                base_x: 0
                width: host.content_width
                height: 186
                HomePanel {
                    objectName: "home_panel"
                    host: host
                    width: host.content_width
                    height: 186
                }
            }

            PanelLayer {
                objectName: "media_layer"
                host: host
                panel_id: "media"
                base_x: 0
                width: 344
                height: 186
                ComponentSlot {
                    id: media_slot
                    live: host.content_shown && host.media_present
                    island: host.island
                    width: 344
                    height: 186
                    sourceComponent: Component {
                        MediaPanel {
                            readonly property var island: media_slot.island
                            readonly property bool feeding: media_slot.feeding
                            state: island
                            title: feeding ? island.media_title : title
                            artist: feeding ? island.media_artist : artist
                            album: feeding ? island.media_album : album
                            source_name: feeding ? island.media_source_name : source_name
                            elapsed_text: feeding ? island.media_elapsed_text : elapsed_text
                            length_text: feeding ? island.media_length_text : length_text
                            progress: feeding ? island.media_progress : progress
                            playing: feeding ? island.media_playing : playing
                            has_album_art: feeding ? island.has_album_art : has_album_art
                            album_art: feeding ? island.album_art_url : album_art
                            show_waveform: feeding ? island.media_show_waveform : show_waveform
                            wave_source: island
                            wave_following: feeding
                            // The play button flips `playing` before it reports the press.
                            onPlayingChanged: {
                                if (playing === island.media_playing)
                                    return
                                island.media_playing = playing
                                playing = Qt.binding(() => feeding ? island.media_playing : playing)
                            }
                            onPlay_pause_clicked: island.invoke_media_play_pause()
                            onNext_clicked: island.invoke_media_next()
                            onPrevious_clicked: island.invoke_media_previous()
                            onSeek_back_clicked: island.invoke_media_seek_back()
                            onSeek_forward_clicked: island.invoke_media_seek_forward()
                        }
                    }
                }
            }

            PanelLayer {
                objectName: "media_divider_layer"
                host: host
                panel_id: "media"
                base_x: 386
                width: 1
                height: 186
                Rectangle { width: 1; height: 186; color: Qt.rgba(1, 1, 1, 20 / 255) }
            }

            PanelLayer {
                objectName: "lyrics_layer"
                host: host
                panel_id: "media"
                base_x: 428
                width: 260
                height: 186
                ComponentSlot {
                    id: lyrics_slot
                    live: host.content_shown && host.media_present
                    island: host.island
                    width: 260
                    height: 186
                    sourceComponent: Component {
                        LyricsView {
                            readonly property var island: lyrics_slot.island
                            readonly property bool feeding: lyrics_slot.feeding
                            state: island
                            // A list: written again with its own value it would
                            // still announce a change (see ComponentSlot).
                            Binding on lines {
                                value: island.lyric_lines
                                when: feeding
                                restoreMode: Binding.RestoreNone
                            }
                            current_line: feeding ? island.lyric_line_index : current_line
                            has_lines: feeding ? island.has_lyrics : has_lines
                            status_text: feeding ? island.lyrics_status : status_text
                        }
                    }
                }
            }

            PanelLayer {
                objectName: "clock_layer"
                host: host
                panel_id: "clock"
                base_x: 0
                y: 12
                width: 344
                // Down to the panel area's bottom (the panel itself is 154
                // high): the hovered controls' rings and glows reach past
                // 154 and would be cut flat there.
                height: 174
                ComponentSlot {
                    id: clock_slot
                    live: host.content_shown && host.clock_present
                    island: host.island
                    build_when: host.clock_present
                    width: 344
                    height: 154
                    sourceComponent: Component {
                        ClockPanel {
                            readonly property var island: clock_slot.island
                            readonly property bool feeding: clock_slot.feeding
                            clock_time_text: feeding ? island.clock_time_text : clock_time_text
                            clock_am_pm: feeding ? island.clock_ampm_text : clock_am_pm
                            clock_seconds_text: feeding ? island.clock_seconds_text : clock_seconds_text
                            clock_hour: feeding ? island.clock_hour : clock_hour
                            clock_minute: feeding ? island.clock_minute : clock_minute
                            clock_second: feeding ? island.clock_second : clock_second
                            timer_text: feeding ? island.timer_text : timer_text
                            timer_running: feeding ? island.timer_running : timer_running
                            stopwatch_text: feeding ? island.stopwatch_text : stopwatch_text
                            stopwatch_running: feeding ? island.stopwatch_running : stopwatch_running
                            timer_editor_open: feeding ? island.timer_editor_open : timer_editor_open
                            timer_edit_hours: feeding ? island.timer_edit_hours : timer_edit_hours
                            timer_edit_minutes: feeding ? island.timer_edit_minutes : timer_edit_minutes
                            timer_edit_seconds: feeding ? island.timer_edit_seconds : timer_edit_seconds
                            // The editor opens and closes, and its fields change, here.
                            onTimer_editor_openChanged: {
                                if (timer_editor_open === island.timer_editor_open)
                                    return
                                island.timer_editor_open = timer_editor_open
                                timer_editor_open = Qt.binding(() => feeding ? island.timer_editor_open : timer_editor_open)
                            }
                            onTimer_edit_hoursChanged: {
                                if (timer_edit_hours === island.timer_edit_hours)
                                    return
                                island.timer_edit_hours = timer_edit_hours
                                timer_edit_hours = Qt.binding(() => feeding ? island.timer_edit_hours : timer_edit_hours)
                            }
                            onTimer_edit_minutesChanged: {
                                if (timer_edit_minutes === island.timer_edit_minutes)
                                    return
                                island.timer_edit_minutes = timer_edit_minutes
                                timer_edit_minutes = Qt.binding(() => feeding ? island.timer_edit_minutes : timer_edit_minutes)
                            }
                            onTimer_edit_secondsChanged: {
                                if (timer_edit_seconds === island.timer_edit_seconds)
                                    return
                                island.timer_edit_seconds = timer_edit_seconds
                                timer_edit_seconds = Qt.binding(() => feeding ? island.timer_edit_seconds : timer_edit_seconds)
                            }
                            onTimer_edit_cancelled: island.invoke_timer_editor_closed()
                            onTimer_edit_confirmed: island.invoke_timer_edit_confirmed()
                            onStopwatch_reset_clicked: island.invoke_stopwatch_reset()
                            onStopwatch_toggle_clicked: island.invoke_stopwatch_toggle()
                            onTimer_reset_clicked: island.invoke_timer_reset()
                            onTimer_display_clicked: island.invoke_timer_display_double_clicked()
                            onTimer_toggle_clicked: island.invoke_timer_start_pause()
                        }
                    }
                }
            }

            PanelLayer {
                objectName: "clock_divider_layer"
                host: host
                panel_id: "clock"
                base_x: 386
                y: 12
                width: 1
                height: 154
                Rectangle { width: 1; height: 154; color: Qt.rgba(1, 1, 1, 20 / 255) }
            }

            PanelLayer {
                objectName: "world_clock_layer"
                host: host
                panel_id: "clock"
                base_x: 428
                y: 12
                width: 260
                height: 154
                ComponentSlot {
                    id: world_clock_slot
                    live: host.content_shown && host.clock_present
                    island: host.island
                    build_when: host.clock_present
                    width: 260
                    height: 154
                    sourceComponent: Component {
                        WorldClockPanel {
                            readonly property var island: world_clock_slot.island
                            readonly property bool feeding: world_clock_slot.feeding
                            // Per city its six texts and numbers and its shown flag.
                            world_city_time_ny: feeding ? island.world_ny_time : world_city_time_ny
                            world_city_ampm_ny: feeding ? island.world_ny_ampm : world_city_ampm_ny
                            world_city_date_ny: feeding ? island.world_ny_date : world_city_date_ny
                            world_city_zone_ny: feeding ? island.world_ny_zone : world_city_zone_ny
                            world_city_hour_ny: feeding ? island.world_ny_hour : world_city_hour_ny
                            world_city_minute_ny: feeding ? island.world_ny_minute : world_city_minute_ny
                            world_city_visible_ny: feeding ? island.world_city_visible_ny : world_city_visible_ny
                            world_city_time_ldn: feeding ? island.world_ldn_time : world_city_time_ldn
                            world_city_ampm_ldn: feeding ? island.world_ldn_ampm : world_city_ampm_ldn
                            world_city_date_ldn: feeding ? island.world_ldn_date : world_city_date_ldn
                            world_city_zone_ldn: feeding ? island.world_ldn_zone : world_city_zone_ldn
                            world_city_hour_ldn: feeding ? island.world_ldn_hour : world_city_hour_ldn
                            world_city_minute_ldn: feeding ? island.world_ldn_minute : world_city_minute_ldn
                            world_city_visible_ldn: feeding ? island.world_city_visible_ldn : world_city_visible_ldn
                            world_city_time_tky: feeding ? island.world_tky_time : world_city_time_tky
                            world_city_ampm_tky: feeding ? island.world_tky_ampm : world_city_ampm_tky
                            world_city_date_tky: feeding ? island.world_tky_date : world_city_date_tky
                            world_city_zone_tky: feeding ? island.world_tky_zone : world_city_zone_tky
                            world_city_hour_tky: feeding ? island.world_tky_hour : world_city_hour_tky
                            world_city_minute_tky: feeding ? island.world_tky_minute : world_city_minute_tky
                            world_city_visible_tky: feeding ? island.world_city_visible_tky : world_city_visible_tky
                            world_city_time_del: feeding ? island.world_del_time : world_city_time_del
                            world_city_ampm_del: feeding ? island.world_del_ampm : world_city_ampm_del
                            world_city_date_del: feeding ? island.world_del_date : world_city_date_del
                            world_city_zone_del: feeding ? island.world_del_zone : world_city_zone_del
                            world_city_hour_del: feeding ? island.world_del_hour : world_city_hour_del
                            world_city_minute_del: feeding ? island.world_del_minute : world_city_minute_del
                            world_city_visible_del: feeding ? island.world_city_visible_del : world_city_visible_del
                            world_city_time_syd: feeding ? island.world_syd_time : world_city_time_syd
                            world_city_ampm_syd: feeding ? island.world_syd_ampm : world_city_ampm_syd
                            world_city_date_syd: feeding ? island.world_syd_date : world_city_date_syd
                            world_city_zone_syd: feeding ? island.world_syd_zone : world_city_zone_syd
                            world_city_hour_syd: feeding ? island.world_syd_hour : world_city_hour_syd
                            world_city_minute_syd: feeding ? island.world_syd_minute : world_city_minute_syd
                            world_city_visible_syd: feeding ? island.world_city_visible_syd : world_city_visible_syd
                            world_city_time_par: feeding ? island.world_par_time : world_city_time_par
                            world_city_ampm_par: feeding ? island.world_par_ampm : world_city_ampm_par
                            world_city_date_par: feeding ? island.world_par_date : world_city_date_par
                            world_city_zone_par: feeding ? island.world_par_zone : world_city_zone_par
                            world_city_hour_par: feeding ? island.world_par_hour : world_city_hour_par
                            world_city_minute_par: feeding ? island.world_par_minute : world_city_minute_par
                            world_city_visible_par: feeding ? island.world_city_visible_par : world_city_visible_par
                            world_city_time_dxb: feeding ? island.world_dxb_time : world_city_time_dxb
                            world_city_ampm_dxb: feeding ? island.world_dxb_ampm : world_city_ampm_dxb
                            world_city_date_dxb: feeding ? island.world_dxb_date : world_city_date_dxb
                            world_city_zone_dxb: feeding ? island.world_dxb_zone : world_city_zone_dxb
                            world_city_hour_dxb: feeding ? island.world_dxb_hour : world_city_hour_dxb
                            world_city_minute_dxb: feeding ? island.world_dxb_minute : world_city_minute_dxb
                            world_city_visible_dxb: feeding ? island.world_city_visible_dxb : world_city_visible_dxb
                            world_city_time_sin: feeding ? island.world_sin_time : world_city_time_sin
                            world_city_ampm_sin: feeding ? island.world_sin_ampm : world_city_ampm_sin
                            world_city_date_sin: feeding ? island.world_sin_date : world_city_date_sin
                            world_city_zone_sin: feeding ? island.world_sin_zone : world_city_zone_sin
                            world_city_hour_sin: feeding ? island.world_sin_hour : world_city_hour_sin
                            world_city_minute_sin: feeding ? island.world_sin_minute : world_city_minute_sin
                            world_city_visible_sin: feeding ? island.world_city_visible_sin : world_city_visible_sin
                            clock_second: feeding ? island.clock_second : clock_second
                            // The world clock asks in window coordinates; the popups
                            // are placed in the host's, which sits at the pill's offset.
                            onAdd_city_requested: (x, y, from_keys) => {
                                const at = host.mapFromItem(null, x, y)
                                const open = () => host.open_add_city_menu(at.x, at.y)
                                if (from_keys) host.open_from_keys(open)
                                else open()
                            }
                            onRemove_city_requested: (code, x, y, from_keys) => {
                                const at = host.mapFromItem(null, x, y)
                                const open = () => host.open_remove_timezone_menu(code, at.x, at.y)
                                if (from_keys) host.open_from_keys(open)
                                else open()
                            }
                        }
                    }
                }
            }

            PanelLayer {
                objectName: "shelf_layer"
                host: host
                panel_id: "drop"
                base_x: 0
                width: host.content_width
                height: 186
                // Built when the shelf tab is first shown, then kept. By
                // address: its strip's scroll bar is Qt Quick Controls', whose
                // libraries (some 3.6 MiB) an island whose shelf is never
                // shown does not load.
                LoadByAddress {
                    objectName: "shelf_frame_loader"
                    width: host.content_width
                    height: 186
                    file: Qt.resolvedUrl("panels/ShelfFrame.qml")
                    initial: ({ objectName: "shelf_frame", host: host })
                    wanted: host.shelf_built
                }
            }

            PanelLayer {
                objectName: "stats_layer"
                host: host
                panel_id: "stats"
                base_x: 0
                width: host.content_width
                height: 186
                // Built while its tab shows or slides out: hidden, its cards
                // and history shapes would be laid out anew every second for
                // nobody (the history itself is kept by the core).
                Loader {
                    id: stats_loader
                    objectName: "stats_panel_loader"
                    // Inside the component `host` would name the panel's own property.
                    readonly property var panel_host: host
                    width: host.content_width
                    height: 186
                    active: host.stats_present
                    sourceComponent: StatsPanel {
                        objectName: "stats_panel"
                        host: stats_loader.panel_host
                        width: stats_loader.width
                        height: 186
                    }
                }
            }
        }
    }

    // --- 4. popups, above the content -----------------------------------------
    // Inside the components `host` would name their own property.
    readonly property var panel_host: host
    Loader {
        objectName: "menu_backdrop_slot"
        active: host.any_menu_open
        width: host.pill_width
        height: host.pill_height
        sourceComponent: Component { MenuBackdrop { host: panel_host } }
    }
    MenuSlot {
        objectName: "notch_menu_slot"
        host: host
        active: island.notch_menu_open
        sourceComponent: Component { NotchMenu { host: panel_host } }
    }
    MenuSlot {
        objectName: "keep_awake_menu_slot"
        host: host
        active: island.keep_awake_menu_open
        sourceComponent: Component { KeepAwakeMenu { host: panel_host } }
    }
    MenuSlot {
        objectName: "add_city_menu_slot"
        host: host
        active: island.add_city_menu_open
        sourceComponent: Component { AddCityMenu { host: panel_host } }
    }
    MenuSlot {
        objectName: "remove_timezone_menu_slot"
        host: host
        active: island.remove_timezone_menu_open
        sourceComponent: Component { RemoveTimezoneMenu { host: panel_host } }
    }
    MenuSlot {
        objectName: "shelf_item_menu_slot"
        host: host
        active: island.shelf_item_menu_open
        sourceComponent: Component { ShelfItemMenu { host: panel_host } }
    }
}
