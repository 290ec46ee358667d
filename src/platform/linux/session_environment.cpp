/*
 * Settles the environment the program starts in: which Qt platform plugin is used, whether the X
 * display answers, and which session bus address applies. The functions share no state but the
 * environment variables, which two of them also write. The display check looks only when
 * QT_QPA_PLATFORM is exactly "xcb", so use_x11_toolkit_backend has to run before it where that
 * variable was unset.
 */
#include "platform/session_environment.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>

namespace lumox::platform {
namespace {

// An unset variable and an empty one look the same through this; settle_session_bus_address, which
// has to tell them apart, asks getenv itself.
std::string env_text(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The D-Bus address form of a path: bytes outside [-0-9A-Za-z_/.\*] as %XX.
std::string escaped_address_value(const std::string& path) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Unsigned, or a byte above 127 would be negative and index hex out of range below. A space
    // (0x20) becomes "%20".
    for (unsigned char c : path) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace

bool wayland_session() {
    return env_text("XDG_SESSION_TYPE") == "wayland" || !env_text("WAYLAND_DISPLAY").empty();
}

void use_x11_toolkit_backend() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // Other choices, such as "offscreen", are kept. Qt reads the variable when the application
    // object is made, so a later call has no effect.
    if (chosen.isEmpty() || chosen.startsWith("wayland")) qputenv("QT_QPA_PLATFORM", "xcb");
}

std::string x_display_problem() {
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") return {};
    const std::string display = env_text("DISPLAY");
    const std::string under_wayland = wayland_session() ? " (under Wayland: XWayland's display)" : "";
    if (display.empty()) return "Lumox needs an X11 display" + under_wayland + ": DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect does not return null on failure but a connection in an error state, which has to
    // be disconnected too.
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) return {};
    return "Lumox needs an X11 display" + under_wayland + ": cannot connect to DISPLAY=" + display;
}

std::string settle_session_bus_address() {
    // A variable that is set but empty counts as set and stays as it is.
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return {};
    // The user bus of a systemd or dbus-broker session: what the D-Bus library
    // itself would try before launching one.
    const std::string runtime = env_text("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        const std::string socket = runtime + "/bus";
        struct stat st {};
        // lstat does not follow a symbolic link, so only a real socket owned by this user is
        // taken.
        if (lstat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid()) {
            setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + escaped_address_value(socket)).c_str(), 1);
            return {};
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return "[DBUS] No session bus (DBUS_SESSION_BUS_ADDRESS is not set): running without media control, desktop "
           "portals and the one-copy check";
}

}  // namespace lumox::platform
