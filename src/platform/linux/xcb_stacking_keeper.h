#pragma once
// Keeps the island above and the desktop widgets below the other windows
// where the window manager does not: some (fvwm's default set-up, for one)
// list _NET_WM_STATE_ABOVE and _BELOW as supported and stack by clicks
// alone. Each stacking change of the screen's top-level windows is looked
// at; a user's window that ends up above the island (or below a widget)
// has the Lumox window restacked. Windows a manager keeps above all for
// reasons of their own (full screen, docks, other "above" windows) are left
// where they are, so no manager that keeps its order is fought; one that
// (or a client that) puts its window back each time has the Lumox window
// left where it is after a burst of restacks (RestackBound), said once.
// The changes are read on a connection of our own through its socket
// (nothing is polled). A kept window that Qt shows but the X server has
// not mapped 5 s later is said in the log (a manager that holds back a map).
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/restack_bound.h"

struct xcb_connection_t;

namespace lumox::platform {

class XcbStackingKeeper {
public:
    ~XcbStackingKeeper();
    void keep_on_top(QWindow* window);
    void keep_at_bottom(QWindow* window);

private:
    struct Kept {
        QPointer<QWindow> window;
        std::uint32_t id = 0;
        bool on_top = false;
        bool mapped = false;
    };
    bool start();
    void keep(QWindow* window, bool on_top);
    // Reads the events (those already read only: queued_only); true when
    // the stacking may have changed.
    bool take_events(bool queued_only);
    void drain();
    void restack();

    xcb_connection_t* conn_ = nullptr;
    bool started_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<Kept> kept_;
    std::vector<std::uint32_t> last_order_;
    // Which windows of that order were shown: a window mapped where it
    // stood changes what lies above the kept ones without a new order.
    std::vector<bool> last_shown_;
    bool kept_changed_ = false;
    // Four a second for five seconds: more than a user raises windows over
    // the island, less than a fight makes even on a busy machine.
    RestackBound bound_{20, std::chrono::milliseconds(5000)};
};

}  // namespace lumox::platform
