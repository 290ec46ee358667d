#pragma once
// Whether a compositing manager runs on the screen: the owner of the
// screen's _NET_WM_CM_S<n> selection. Followed through the XFixes
// extension's selection events on the toolkit's connection, so that a
// compositor that starts or stops while we run is seen at once (nothing is
// polled). Without a compositor a window's transparent pixels are not
// blended with what lies below: windows then take the shape of what they
// draw.
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <map>

namespace lumox::platform {

class XcbCompositorWatch : public QAbstractNativeEventFilter {
public:
    ~XcbCompositorWatch() override;
    // True also off X11 and before the display can be asked: nothing is cut
    // then.
    bool composited();
    // on_change runs on the UI thread whenever the answer changes; the
    // number returned takes it off again.
    int subscribe(std::function<void(bool composited)> on_change);
    void unsubscribe(int id);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    bool start();
    void read_owner();

    bool started_ = false;
    bool watching_ = false;
    bool composited_ = true;
    std::uint32_t selection_ = 0;
    std::uint8_t xfixes_event_base_ = 0;
    int next_id_ = 1;
    std::map<int, std::function<void(bool)>> listeners_;
};

}  // namespace lumox::platform
