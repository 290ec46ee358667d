#pragma once
// The desktop widgets' window treatment on X11: EWMH states for "below,
// no taskbar, no pager" (the window's flags, set by its QML root, keep it
// frameless and without focus), click-through as Qt's
// WindowTransparentForInput flag (an empty SHAPE input region), and direct
// configure requests in device pixels that also lower the window below its
// siblings. Does nothing (and answers "unknown") off X11.
#include <QPointer>
#include <QWindow>
#include <map>
#include <memory>

#include "platform/linux/xcb_compositor_watch.h"
#include "platform/linux/xcb_stacking_keeper.h"
#include "platform/widget_window.h"

namespace lumox::platform {

class XcbWidgetWindow : public WidgetWindowSystem {
public:
    XcbWidgetWindow(std::shared_ptr<XcbCompositorWatch> compositor, std::shared_ptr<XcbStackingKeeper> stacking)
        : compositor_(std::move(compositor)), stacking_(std::move(stacking)) {}
    void prepare_widget(QWindow* window) override;
    void style_widget(QWindow* window) override;
    bool set_click_through(QWindow* window, bool on) override;
    std::optional<PixelRect> monitor_rect(QWindow* window) override;
    double scale(QWindow* window) override;
    std::optional<PixelRect> window_rect(QWindow* window) override;
    void move_widget(QWindow* window, PixelPoint top_left) override;
    void set_corner_radius(QWindow* window, int radius) override;
    ~XcbWidgetWindow() override;

private:
    // Where each window was last put, and where Qt had it then. Qt learns
    // of the move only from the server's answer and holds whole logical
    // pixels: until its geometry changes, and while it is within a device
    // pixel of the place, the window stands where it was put.
    struct Placed {
        QPointer<QWindow> window;
        PixelRect rect;
        PixelRect toolkit_before;
    };
    std::map<QWindow*, Placed> placed_;
    std::shared_ptr<XcbCompositorWatch> compositor_;
    std::shared_ptr<XcbStackingKeeper> stacking_;
    int compositor_subscription_ = 0;
    // The corner radius of each window cut to its card.
    std::map<QWindow*, std::pair<QPointer<QWindow>, int>> corners_;
    // Receives the windows' size signals; going with the backend, it takes
    // them off windows that outlive it.
    QObject context_;
    void apply_shape(QWindow* window, int radius);
    void put_back_once_shown(QWindow* window);
    // Moves the window back to where it was put; false when it stands there.
    bool put_back(QWindow* window);
    void apply_shapes();
};

}  // namespace lumox::platform
