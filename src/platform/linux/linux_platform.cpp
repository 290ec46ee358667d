#include <cstdlib>

#include "platform/linux/desktop_icons.h"
#include "platform/linux/kde_global_hotkeys.h"
#include "platform/linux/linux_camera.h"
#include "platform/linux/linux_caps_lock.h"
#include "platform/linux/linux_file_chooser.h"
#include "platform/linux/linux_folders.h"
#include "platform/linux/linux_keep_awake.h"
#include "platform/linux/linux_lock_screen.h"
#include "platform/linux/linux_power.h"
#include "platform/linux/linux_system_stats.h"
#include "platform/linux/module_sound_output.h"
#include "platform/linux/mpris_sessions.h"
#include "platform/linux/linux_opener.h"
#include "platform/linux/portal_global_hotkeys.h"
#include "platform/linux/portal_screen_capture.h"
#include "platform/linux/qt_screen_capture.h"
#include "platform/linux/session_bus_link.h"
#include "platform/linux/sway_ipc.h"
#include "platform/linux/sway_island_window.h"
#include "platform/linux/xcb_global_hotkeys.h"
#include "platform/linux/xcb_island_window.h"
#include "platform/linux/xcb_stacking_keeper.h"
#include "platform/linux/xcb_widget_window.h"
#include "platform/linux/xdnd_drops.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/session_environment.h"

namespace lumox::platform {
namespace {

// Roots of the kernel's file systems and the system bus: the machine's own,
// unless a test points them at fixtures and fakes.
std::string env_or(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

Platform linux_platform() {
    const std::string proc = env_or("LUMOX_PROC_ROOT", "/proc");
    const std::string sys = env_or("LUMOX_SYS_ROOT", "/sys");
    BusAddresses buses;
    buses.system = QString::fromStdString(env_or("LUMOX_SYSTEM_BUS_ADDRESS", ""));

    Platform p;
    p.folders = std::make_shared<LinuxFolders>();
    p.media_sessions = linux_media_sessions();
    p.app_icons = std::make_shared<DesktopIcons>();
    p.power = std::make_shared<LinuxPower>(std::filesystem::path(sys) / "class" / "power_supply");
    p.system_stats = std::make_shared<LinuxSystemStats>(proc, sys);
    p.caps_lock = std::make_shared<LinuxCapsLock>();
    p.lock_screen = std::make_shared<LinuxLockScreen>(buses);
    p.camera = std::make_shared<LinuxCamera>(proc);
    p.keep_awake = std::make_shared<LinuxKeepAwake>(buses);
    p.sound_output = std::make_shared<ModuleSoundOutput>(module_folders());
    p.opener = std::make_shared<LinuxOpener>();
    p.file_chooser = std::make_shared<LinuxFileChooser>();
    p.screen_capture = std::make_shared<QtScreenCapture>();
    auto compositor = std::make_shared<XcbCompositorWatch>();
    auto stacking = std::make_shared<XcbStackingKeeper>();
    p.island_window = std::make_shared<XcbIslandWindow>(compositor, stacking);
    // sway places X11 windows its own way: the island is placed by its commands there.
    if (auto sway = SwayIpc::from_environment())
        p.island_window = std::make_shared<SwayIslandWindow>(p.island_window, std::move(sway));
    p.hotkeys = std::make_shared<XcbGlobalHotkeys>();
    // On Wayland an X11 key grab and a capture of the X root see only the X11
    // windows: the hotkeys go to KDE's shortcut service where Plasma runs, else
    // to the desktop portal, with the X11 grabs last; the pictures come from
    // the portal alone.
    if (wayland_session()) {
        p.screen_capture = std::make_shared<PortalScreenCapture>(
            std::function<QDBusConnection()>([buses] { return session_bus(buses); }));
        auto portal = std::make_shared<PortalGlobalHotkeys>(session_bus(buses), p.hotkeys);
        auto kde = std::make_shared<KdeGlobalHotkeys>(session_bus(buses), portal);
        // The service or portal on a session bus that came back is given the
        // shortcuts again (the X11 grabs do not depend on the bus).
        SessionBusLink::instance().on_return(
            kde.get(), [kde = kde.get(), portal = portal.get()](const QDBusConnection& bus) {
                portal->take_up(bus);
                kde->take_up(bus);
            });
        p.hotkeys = std::move(kde);
    }
    p.widget_window = std::make_shared<XcbWidgetWindow>(compositor, stacking);
    p.window_drops = std::make_shared<XdndDrops>();
    return p;
}

}  // namespace lumox::platform
