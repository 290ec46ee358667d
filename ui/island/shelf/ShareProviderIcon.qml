import QtQuick

// The current provider's logo, centred in the provider circle (it follows
// the circle while that swells on hover). An unknown provider shows nothing.
Item {
    id: icon
    property string provider

    readonly property string logo: provider === "localsend" ? "qrc:/ui/assets/icons/localsend.png"
                                   : provider === "quickshare" ? "qrc:/ui/assets/icons/quickshare.svg"
                                   : provider === "kdeconnect" ? "qrc:/ui/assets/icons/kdeconnect.svg" : ""
    readonly property real logo_size: provider === "localsend" ? 52 : 48

    Image {
        objectName: "share_provider_logo"
        visible: icon.logo !== ""
        x: (icon.width - width) / 2
        y: (icon.height - height) / 2
        width: icon.logo_size
        height: icon.logo_size
        sourceSize: Qt.size(icon.logo_size * 2, icon.logo_size * 2)
        source: icon.logo
        smooth: true
        Accessible.role: Accessible.Graphic
        Accessible.name: ""
    }
}
