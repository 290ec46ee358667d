import QtQuick
import QtQuick.Controls
import QtQuick.Window

// The settings window: a framed desktop window that exists from start-up and
// is hidden until it is opened. Closing it only hides it. The sidebar on the
// left; the content column shows the current page, or the search results
// while the search field holds text, in a scroll area.
Window {
    id: root
    required property var state

    // The page area's scrolled content width and its visible height; pages
    // are laid out at page_area_width - 56.
    readonly property real page_area_width: page_area.contentWidth
    readonly property real page_area_height: page_area.height
    readonly property string default_font_family: "Inter, sans-serif"

    objectName: "settings_window"
    title: "Lumox Settings"
    color: "#080808"
    visible: false
    width: 1000
    height: 700
    minimumWidth: 1000
    minimumHeight: 560

    onClosing: (close) => {
        if (root.state.invoke_close_requested())
            close.accepted = false
    }

    Component.onCompleted: root.state.attach_window(root)

    SettingsSidebar {
        objectName: "sidebar"
        height: root.height
        settings: root.state
    }

    ScrollView {
        id: page_area
        objectName: "page_area"
        x: 240
        width: root.width - 240
        height: root.height
        clip: true
        // The content: the page (or the results) at x 28, y 26, with 34 px
        // free below it.
        readonly property Item shown: host_loader.item ? host_loader.item : results_loader.item
        readonly property real shown_min_width: shown ? shown.implicitWidth : 0
        contentWidth: Math.max(availableWidth, shown_min_width + 56)
        contentHeight: Math.max(availableHeight, (shown ? shown.height : 0) + 60)

        // A shorter page never leaves the view scrolled past its end.
        Connections {
            target: page_area.contentItem
            function onContentHeightChanged() {
                const flick = page_area.contentItem
                const end = Math.max(0, flick.contentHeight - flick.height)
                if (flick.contentY > end)
                    flick.contentY = end
            }
        }

        Item {
            id: page_column
            width: page_area.contentWidth
            height: page_area.contentHeight

            Loader {
                id: host_loader
                objectName: "page_host_loader"
                x: 28
                y: 26
                width: page_column.width - 56
                active: root.state.search_text === ""
                sourceComponent: SettingsPageHost {
                    objectName: "page_host"
                    settings: root.state
                    page_area_height: root.page_area_height
                }
            }
            Loader {
                id: results_loader
                objectName: "search_results_loader"
                x: 28
                y: 26
                width: page_column.width - 56
                active: root.state.search_text !== ""
                sourceComponent: SettingsSearchResults {
                    objectName: "search_results"
                    settings: root.state
                }
            }
        }
    }
}
