import QtQuick

// The message of the last share action under the provider's name, wrapped
// onto as many lines as it needs; red for an error, green once sent.
Text {
    required property var host
    readonly property var island: host.island

    objectName: "share_status_line"
    width: 144
    text: island.share_status_text
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
    font.pixelSize: 9
    font.weight: Font.Bold
    color: island.share_status_kind === "error" ? "#FF453A"
           : island.share_status_kind === "sent" ? "#30D158" : Qt.rgba(1, 1, 1, 0x99 / 255)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
