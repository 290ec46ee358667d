import QtQuick
import QtQuick.Controls
import QtQuick.Window

// What the settings window shows: the sidebar on the left; the content
// column with the current page, or the search results while the search field
// holds text, in a scroll area; over it, while settings.json does not keep
// the changes, the line that says why.
Item {
    id: area

    required property var settings

    // The page area's scrolled content width and its visible height; pages
    // are laid out at page_area_width - 56.
    readonly property real page_area_width: page_area.contentWidth
    readonly property real page_area_height: page_area.height

    // The keyboard starts here: Tab walks the search field, the sidebar and
    // the page in reading order. Escape empties the search, an edit like any
    // other (the page comes back).
    focus: true
    Keys.onEscapePressed: event => {
        if (area.settings.search_text === "") {
            event.accepted = false
            return
        }
        area.settings.search_text = ""
        area.settings.invoke_search_settings("")
    }

    // The pages that declare a minimum width (the others take any width).
    readonly property var pages_with_minimum_width: ["WidgetStudioPage"]

    // The narrowest window in which no page needs the sideways scroll: the
    // sidebar, the page margins and the widest minimum a page declares. The
    // window opens at least this wide where the screen has room. Each page
    // that declares a minimum is built for a moment, unshown, and asked.
    function opening_width() {
        let widest = 0
        for (const name of pages_with_minimum_width) {
            const component = Qt.createComponent("pages/" + name + ".qml")
            if (component.status !== Component.Ready)
                continue
            const page = component.createObject(null, { settings: area.settings, visible: false })
            if (!page)
                continue
            widest = Math.max(widest, page.minimum_width)
            page.destroy()
        }
        return 240 + 56 + widest
    }

    // The window opens with the search field taking the keyboard, and
    // takes it there again whenever no control holds it.
    function keep_keyboard() {
        const focused = area.Window.activeFocusItem
        if (!focused || !focused.activeFocusOnTab || !focused.visible)
            sidebar.focus_search()
    }
    Component.onCompleted: sidebar.focus_search()

    SettingsSidebar {
        id: sidebar
        objectName: "sidebar"
        height: area.height
        settings: area.settings
    }

    SettingsFileStatusLine {
        id: file_status
        x: 240
        width: area.width - 240
        text: area.settings.settings_file_status
    }

    ScrollView {
        id: page_area
        objectName: "page_area"
        x: 240
        y: file_status.height
        width: area.width - 240
        height: area.height - file_status.height
        clip: true
        // The content: the page (or the results) at x 28, y 26, with 34 px
        // free below it.
        readonly property Item shown: host_loader.item ? host_loader.item : results_loader.item
        readonly property real shown_min_width: shown ? shown.implicitWidth : 0
        contentWidth: Math.max(availableWidth, shown_min_width + 56)
        contentHeight: Math.max(availableHeight, (shown ? shown.height : 0) + 60)
        // Content wider than the area always shows its scroll bar, not only
        // while the pointer is near it.
        ScrollBar.horizontal.policy: contentWidth > availableWidth + 0.5 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

        // Another page, and the search results, open at their top left, not
        // where the last one was left.
        Connections {
            target: area.settings
            function onCurrent_page_changed() {
                page_area.contentItem.contentY = 0
                page_area.contentItem.contentX = 0
            }
            function onSearch_text_changed() { page_area.contentItem.contentX = 0 }
        }
        // A shorter or narrower page never leaves the view scrolled past its end.
        Connections {
            target: page_area.contentItem
            function onContentHeightChanged() {
                const flick = page_area.contentItem
                const end = Math.max(0, flick.contentHeight - flick.height)
                if (flick.contentY > end)
                    flick.contentY = end
            }
            function onContentWidthChanged() {
                const flick = page_area.contentItem
                const end = Math.max(0, flick.contentWidth - flick.width)
                if (flick.contentX > end)
                    flick.contentX = end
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
                active: area.settings.search_text === ""
                sourceComponent: SettingsPageHost {
                    objectName: "page_host"
                    settings: area.settings
                    page_area_height: area.page_area_height
                }
            }
            Loader {
                id: results_loader
                objectName: "search_results_loader"
                x: 28
                y: 26
                width: page_column.width - 56
                active: area.settings.search_text !== ""
                sourceComponent: SettingsSearchResults {
                    objectName: "search_results"
                    settings: area.settings
                }
            }
        }
    }
}
