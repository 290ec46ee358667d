#pragma once
// Screen captures through the desktop portal (org.freedesktop.portal.
// Screenshot), for Wayland sessions: there the X root window shows only the
// X11 windows. The portal writes the picture to a file of its own and names
// it in its answer; the picture is read from there on a thread of its own
// and that file removed when the portal made it for the request (the caller
// saves the picture where captures go). Nothing waits for the portal: a
// request it has not answered within 60 s (a permission dialog nobody sees)
// is a failure. There is no other way to the screen on Wayland (the X
// root of XWayland shows the X11 windows over black): without the portal
// each capture fails, with one log line (each asks again: a portal may have
// come meanwhile).
#include <QDBusConnection>
#include <functional>
#include <QObject>
#include <memory>

#include "platform/screen_capture.h"

namespace lumox {
class SerialWorker;
}

namespace lumox::platform {

class PortalScreenCapture : public QObject, public ScreenCapture {
    Q_OBJECT

public:
    // answer_within_ms: how long a request may go unanswered.
    explicit PortalScreenCapture(QDBusConnection bus, int answer_within_ms = 60'000);
    // bus: asked at each capture (a session bus that came back is a new connection).
    explicit PortalScreenCapture(std::function<QDBusConnection()> bus, int answer_within_ms = 60'000);
    ~PortalScreenCapture() override;

    // Nothing: only the portal sees the screen.
    std::optional<QImage> grab_first_screen() override;
    void grab_first_screen_then(Taken taken) override;

private:
    std::function<QDBusConnection()> bus_;
    unsigned serial_ = 0;
    int answer_within_ms_;
    std::unique_ptr<SerialWorker> worker_;  // reads and decodes the portal's pictures
};

}  // namespace lumox::platform
