import QtQuick
import QtQuick.Controls
import "controls"
import "../common"

// The results of the settings search, in place of the page while the
// search field holds text. A row click opens the row's page and empties the
// field.
Column {
    id: panel

    required property var settings

    spacing: 20

    PageTitle {
        width: panel.width
        text: "Search Results"
    }
    Text {
        id: search_count
        objectName: "search_count"
        width: panel.width
        text: "Found " + panel.settings.search_results.length + " matching setting(s)"
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: "#66FFFFFF"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        width: panel.width
        height: 8
        // Readers hear the count as it changes (out of the column's layout).
        Announcer {
            objectName: "search_count_announcer"
            message: search_count.text
        }
    }

    Loader {
        width: panel.width
        active: panel.settings.search_results.length > 0
        visible: active
        sourceComponent: ScrollView {
            id: list
            objectName: "search_result_list"
            height: 480
            clip: true
            contentWidth: availableWidth

            Column {
                width: list.availableWidth
                spacing: 10

                Repeater {
                    model: panel.settings.search_results
                    delegate: SearchResultRow {
                        required property var modelData
                        width: list.availableWidth
                        entry: modelData
                        onClicked: {
                            // The page the result names; the two index groups
                            // without a page of their own live on Appearance.
                            const page = modelData.page
                            panel.settings.current_page = page === "layout" || page === "advanced" ? "appearance" : page
                            panel.settings.search_text = ""
                        }
                    }
                }
            }
        }
    }

    Loader {
        width: panel.width
        active: panel.settings.search_results.length === 0
        visible: active
        sourceComponent: Column {
            spacing: 12

            Text {
                width: panel.width
                horizontalAlignment: Text.AlignHCenter
                text: "No settings found matching \"" + panel.settings.search_text + "\""
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 500
                color: "#66FFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: panel.width
                horizontalAlignment: Text.AlignHCenter
                text: "Try searching for terms like 'transparency', 'opacity', 'volume', 'accent', 'auto-hide', etc."
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: "#3FFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
