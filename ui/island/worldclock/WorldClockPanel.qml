import QtQuick
import "../../common"
import ".."

// The right half of the Clock tab: a header with the globe, "WORLD CLOCK" and
// the "+" that opens the add-city menu, a rule, and a scrolling column with a
// card and a divider for every city that is shown, in the fixed city order.
// A right press on a card asks for the remove menu. Positions are sent in the
// window's coordinates.
Item {
    id: panel
    objectName: "world_clock_panel"

    // Per city (ny, ldn, tky, del, syd, par, dxb, sin): its texts, hour and
    // minute, and whether its card is shown.
    property string world_city_time_ny: ""
    property string world_city_ampm_ny: ""
    property string world_city_date_ny: ""
    property string world_city_zone_ny: ""
    property int world_city_hour_ny: 0
    property int world_city_minute_ny: 0
    property bool world_city_visible_ny: false
    property string world_city_time_ldn: ""
    property string world_city_ampm_ldn: ""
    property string world_city_date_ldn: ""
    property string world_city_zone_ldn: ""
    property int world_city_hour_ldn: 0
    property int world_city_minute_ldn: 0
    property bool world_city_visible_ldn: false
    property string world_city_time_tky: ""
    property string world_city_ampm_tky: ""
    property string world_city_date_tky: ""
    property string world_city_zone_tky: ""
    property int world_city_hour_tky: 0
    property int world_city_minute_tky: 0
    property bool world_city_visible_tky: false
    property string world_city_time_del: ""
    property string world_city_ampm_del: ""
    property string world_city_date_del: ""
    property string world_city_zone_del: ""
    property int world_city_hour_del: 0
    property int world_city_minute_del: 0
    property bool world_city_visible_del: false
    property string world_city_time_syd: ""
    property string world_city_ampm_syd: ""
    property string world_city_date_syd: ""
    property string world_city_zone_syd: ""
    property int world_city_hour_syd: 0
    property int world_city_minute_syd: 0
    property bool world_city_visible_syd: false
    property string world_city_time_par: ""
    property string world_city_ampm_par: ""
    property string world_city_date_par: ""
    property string world_city_zone_par: ""
    property int world_city_hour_par: 0
    property int world_city_minute_par: 0
    property bool world_city_visible_par: false
    property string world_city_time_dxb: ""
    property string world_city_ampm_dxb: ""
    property string world_city_date_dxb: ""
    property string world_city_zone_dxb: ""
    property int world_city_hour_dxb: 0
    property int world_city_minute_dxb: 0
    property bool world_city_visible_dxb: false
    property string world_city_time_sin: ""
    property string world_city_ampm_sin: ""
    property string world_city_date_sin: ""
    property string world_city_zone_sin: ""
    property int world_city_hour_sin: 0
    property int world_city_minute_sin: 0
    property bool world_city_visible_sin: false
    property int clock_second: 0

    // from_keys: asked for from the keyboard or by a screen reader.
    signal add_city_requested(real x, real y, bool from_keys)
    signal remove_city_requested(string code, real x, real y, bool from_keys)

    readonly property var cities: [
        { name: "New York", code: "NY", key: "ny" }, { name: "London", code: "LDN", key: "ldn" },
        { name: "Tokyo", code: "TKY", key: "tky" }, { name: "New Delhi", code: "DEL", key: "del" },
        { name: "Sydney", code: "SYD", key: "syd" }, { name: "Paris", code: "PAR", key: "par" },
        { name: "Dubai", code: "DXB", key: "dxb" }, { name: "Singapore", code: "SIN", key: "sin" }
    ]
    readonly property int shown_count: {
        let n = 0
        for (const city of cities)
            if (panel["world_city_visible_" + city.key])
                ++n
        return n
    }

    width: 260
    height: 154

    // --- header (19): globe and title at the left, "+" at the right --------
    Item {
        objectName: "world_clock_header"
        width: 260
        height: 19
        IconShape {
            objectName: "world_clock_globe"
            width: 14
            height: 14
            stroke_color: "#99FFFFFF"
            stroke_width: 2 * 14 / 24
            paths: ["M 12 2 Q 7.858 2 4.929 4.929 Q 2 7.858 2 12 Q 2 16.142 4.929 19.071 Q 7.858 22 12 22 Q 16.142 22 19.071 19.071 Q 22 16.142 22 12 Q 22 7.858 19.071 4.929 Q 16.142 2 12 2 Z", "M 2 12 L 22 12", "M 12 2 Q 15.72 6.307 15.72 12 Q 15.72 17.693 12 22",
                    "M 12 2 Q 8.28 6.307 8.28 12 Q 8.28 17.693 12 22"]
        }
        Text {
            objectName: "world_clock_title"
            x: 22
            height: 19
            text: "WORLD CLOCK"
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 10
            font.weight: 800
            font.letterSpacing: 0.8
            color: "#99FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MouseArea {
            objectName: "world_clock_add_button"
            x: 240
            width: 20
            height: 20
            acceptedButtons: Qt.AllButtons
            // The menu opens on the press of any button; the press action of
            // assistive tools opens it at the button's centre.
            onPressed: mouse => {
                const at = mapToItem(null, mouse.x, mouse.y)
                panel.add_city_requested(at.x, at.y, false)
            }
            function request_from_keys() {
                const at = mapToItem(null, width / 2, height / 2)
                panel.add_city_requested(at.x, at.y, true)
            }
            // Space and Enter open the menu as a press does.
            activeFocusOnTab: true
            Keys.onSpacePressed: event => { if (!event.isAutoRepeat) request_from_keys() }
            Keys.onReturnPressed: request_from_keys()
            Keys.onEnterPressed: request_from_keys()
            FocusRing { radius_of_control: 10 }
            Accessible.role: Accessible.Button
            Accessible.name: "Add City"
            Accessible.focusable: true
            Accessible.onPressAction: request_from_keys()
            Text {
                anchors.centerIn: parent
                text: "+"
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: 300
                color: "#CCFFFFFF"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Rectangle {
        objectName: "world_clock_rule"
        y: 21
        width: 260
        height: 1
        color: "#14FFFFFF"
    }

    // --- the cards: 41 px a city, 130 px shown, scrolling from four on ----
    Flickable {
        id: scroll
        objectName: "world_clock_scroll"
        y: 24
        width: 260
        height: 130
        clip: true
        // A card needs less than the panel's 260 px (dial, the longest city
        // name and the time side by side), so the column is never wider.
        contentWidth: 260
        contentHeight: 41 * panel.shown_count
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: card_column
            objectName: "world_clock_column"
            width: scroll.contentWidth
            Repeater {
                model: panel.cities
                delegate: Column {
                    id: place
                    required property var modelData
                    readonly property bool shown: panel["world_city_visible_" + modelData.key]
                    width: card_column.width
                    Loader {
                        objectName: "world_card_slot_" + place.modelData.key
                        active: place.shown
                        width: card_column.width
                        height: active ? 40 : 0
                        sourceComponent: WorldClockCard {
                            objectName: "world_card_" + place.modelData.key
                            width: card_column.width
                            city_name: place.modelData.name
                            city_code: place.modelData.code
                            time_text: panel["world_city_time_" + place.modelData.key]
                            ampm_text: panel["world_city_ampm_" + place.modelData.key]
                            date_text: panel["world_city_date_" + place.modelData.key]
                            zone_text: panel["world_city_zone_" + place.modelData.key]
                            hour: panel["world_city_hour_" + place.modelData.key]
                            minute: panel["world_city_minute_" + place.modelData.key]
                            second: panel.clock_second
                            onContext_requested: (x, y, from_keys) => panel.remove_city_requested(city_code, x, y, from_keys)
                        }
                    }
                    Loader {
                        active: place.shown
                        width: card_column.width
                        height: active ? 1 : 0
                        sourceComponent: WorldClockCardDivider { width: card_column.width }
                    }
                }
            }
        }
    }
}
