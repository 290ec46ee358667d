import QtQuick
import QtQuick.Window

// Shows the one page whose id is the settings window's current_page; the
// others are not built. A page is built when its id becomes current and
// dropped when it no longer is. An id without a page shows nothing.
//
// A page file (pages/<Component>.qml) gets the settings window state as its
// required property `settings`, the host's width, and `page_area_height`, the
// visible height of the page area, when it declares one.
//
// A page opened by a control that went away with the last page or the
// search results (a page's own button, a search result) gets the keyboard
// at its first control: the focus is never dropped.
Item {
    id: host

    required property var settings
    property real page_area_height: 0

    // Page id -> component, in the page table's order.
    readonly property var pages: [
        ["appearance", "AppearancePage"],
        ["clock_panel", "ClockEngineSettingsPage"],
        ["tabs", "TabVisibilityPage"],
        ["sounds", "SoundsPage"],
        ["media", "MediaPlayerSettingsPage"],
        ["calendar", "LiveCalendarPage"],
        ["shelf", "ShelfShareSettingsPage"],
        ["capture", "CaptureStudioSettingsPage"],
        ["shortcuts", "ShortcutsPage"],
        ["intelligence", "AlertsPage"],
        ["widgets", "WidgetStudioPage"],
        ["system", "AboutSettingsPage"],
    ]
    readonly property var page: loader.item

    // The narrowest width a page can be laid out at, when it declares one
    // (`minimum_width`); the page area widens its content to it. Other pages
    // take any width: their implicit width follows the width they are given,
    // and reading it would keep the area as wide as the last page that
    // needed more.
    implicitWidth: loader.item && loader.item.minimum_width !== undefined ? loader.item.minimum_width : 0
    implicitHeight: loader.item ? loader.item.height : 0
    height: implicitHeight

    function component_of(id) {
        for (const entry of pages)
            if (entry[0] === id)
                return entry[1]
        return ""
    }

    function load() {
        const name = component_of(settings.current_page)
        if (name === "")
            loader.source = ""
        else
            loader.setSource(Qt.resolvedUrl("pages/" + name + ".qml"), { settings: host.settings })
    }

    Loader {
        id: loader
        objectName: "page_loader"
        width: host.width
        onLoaded: {
            if (item.page_area_height !== undefined)
                item.page_area_height = Qt.binding(() => host.page_area_height)
            // After the control that opened the page is gone.
            Qt.callLater(host.keep_keyboard)
        }
    }

    function keep_keyboard() {
        const page = loader.item
        const focused = host.Window.activeFocusItem
        if (!page || !host.Window.window || (focused && focused.activeFocusOnTab && focused.visible))
            return
        const first = page.nextItemInFocusChain(true)
        for (let up = first; up; up = up.parent) {
            if (up === page) {
                first.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    Connections {
        target: host.settings
        function onCurrent_page_changed() { host.load() }
    }
    Component.onCompleted: load()
}
