import QtQuick

// A Loader that makes its component from its file the first time `wanted` is
// true, with `initial` as its first properties. By address, not as an
// inline component: an inline one would be compiled with the file that holds
// it, before that file's first frame, wanted or not. With `keep` false the
// component goes when it is no longer wanted and is made again the next
// time; with `keep` true it stays.
Loader {
    id: loader
    required property url file
    property var initial: ({})
    property bool wanted: false
    property bool keep: true

    // Just before the component is asked for: the place to choose
    // `asynchronous` for this load.
    signal about_to_load()

    function load() {
        if (source.toString() !== "")
            return
        about_to_load()
        setSource(file, initial)
    }
    onWantedChanged: {
        if (wanted)
            load()
        else if (!keep)
            source = ""
    }
    Component.onCompleted: if (wanted) load()
}
