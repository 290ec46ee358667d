#pragma once
// Screen captures through the desktop portal (org.freedesktop.portal.
// Screenshot), for Wayland sessions: there the X root window shows only the
// X11 windows. The portal writes the picture to a file of its own and names
// it in its answer; the picture is read from there and that file removed (the
// caller saves the picture where captures go). Nothing waits for the portal.
// Where the portal or its Screenshot interface is missing, the X11 capture
// takes over for the rest of the run, with one log line.
#include <QDBusConnection>
#include <QObject>
#include <memory>

#include "platform/screen_capture.h"

namespace lumox::platform {

class PortalScreenCapture : public QObject, public ScreenCapture {
    Q_OBJECT

public:
    PortalScreenCapture(QDBusConnection bus, std::shared_ptr<ScreenCapture> x11);

    // At once, as the X11 capture sees the screen.
    std::optional<QImage> grab_first_screen() override;
    void grab_first_screen_then(Taken taken) override;

    bool on_x11() const { return on_x11_; }

private:
    QDBusConnection bus_;
    std::shared_ptr<ScreenCapture> x11_;
    unsigned serial_ = 0;
    bool on_x11_ = false;
};

}  // namespace lumox::platform
