import QtQuick

// The place of one of the island's components (a panel, a menu, a piece of
// the shelf): a Loader whose sourceComponent names the component by type and
// binds its inputs to the island's properties where the slot is declared.
//
// While `live` is false (a panel whose tab is not shown, or the island
// closed) the inputs hold their last values: a hidden text or hand that
// followed the clock would still have the window drawn every second. The
// declaration makes each input hold by reading `feeding`:
//
//     title: slot.feeding ? island.media_title : title
//
// Not feeding, the binding gives the input its own value and depends on
// nothing the island changes; it is brought up to date when `feeding` turns
// true. The component is always fed while it is made, so a panel built while
// hidden starts from the island's values. (An input of type var would see its
// own write as a change: such an input holds by a `Binding on` it with `when:
// feeding` and restoreMode Binding.RestoreNone instead.)
//
// An input the component also sets itself (which ends its binding) gives the
// value to the island in its change handler and is bound again there.
Loader {
    id: slot

    property var island
    property bool live: true
    readonly property bool feeding: live || item === null

    // The component is made the first time this is true (a panel when its
    // tab is first shown) and kept from then on. A slot that binds `active`
    // itself makes and drops its component by that condition instead.
    property bool build_when: true
    property bool built: false
    onBuild_whenChanged: if (build_when) built = true
    Component.onCompleted: if (build_when) built = true
    active: built || build_when
}
