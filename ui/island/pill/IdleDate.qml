import QtQuick

// The date beside the time in the "all" display: whole when it fits the
// room left of the time, else without its weekday ("DEC 17" of
// "THU DEC 17", so the usual 184 px pill with a 12-hour clock still says the
// day), else not at all: a stub such as "THU …" would say nothing.
Text {
    id: date
    required property string whole
    // Width free for the date, from its own left edge.
    required property real room
    readonly property string without_weekday: {
        const words = whole.split(" ")
        return words.length > 2 ? words.slice(1).join(" ") : ""
    }

    TextMetrics { id: whole_size; font: date.font; text: date.whole }
    TextMetrics { id: short_size; font: date.font; text: date.without_weekday }

    text: Math.ceil(whole_size.advanceWidth) <= room ? whole
        : without_weekday !== "" && Math.ceil(short_size.advanceWidth) <= room ? without_weekday
        : ""
    visible: text !== ""
    textFormat: Text.PlainText
    font.pixelSize: 13
    font.weight: 800
    color: "#BFFFFFFF"
    width: implicitWidth
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
