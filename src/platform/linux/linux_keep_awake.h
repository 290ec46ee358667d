#pragma once
#include "platform/keep_awake.h"
#include "platform/linux/dbus_buses.h"

namespace lumox::platform {

// Sleep is held off by a logind "block" inhibitor for sleep and idle (a file
// descriptor that holds it until closed); the display by
// org.freedesktop.ScreenSaver.Inhibit (a cookie, released by UnInhibit).
class LinuxKeepAwake : public KeepAwake {
public:
    explicit LinuxKeepAwake(BusAddresses buses = {});
    std::unique_ptr<Inhibition> inhibit(bool keep_display) override;

private:
    BusAddresses buses_;
};

}  // namespace lumox::platform
