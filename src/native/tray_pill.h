#pragma once
// The tray's own pill state: an invisible counterpart of the island's pill
// that a left click on the tray icon opens and closes. Nothing draws it;
// while it is anything but closed, the hub's optional refreshes run.
namespace lumox::native {

class TrayPill {
public:
    virtual ~TrayPill() = default;
    // A tray click: collapses an opening or open pill (a collapse that has
    // begun goes on), expands a closed or closing one.
    virtual void toggle() = 0;
    // Advances the animation to now; false once it has settled.
    virtual bool step() = 0;
    // Anything but closed.
    virtual bool open() const = 0;
};

}  // namespace lumox::native
