import QtQuick

// Not built yet: the page's title only.
PlaceholderPage {
    title: "Live Calendar"
}
