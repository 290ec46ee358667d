/*
 * Decides whether to paint in software from facts about the environment and the X server.
 * drawing_facts() does all the asking; paint_in_software() only weighs the facts it is given.
 */
#include "platform/software_drawing.h"

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/linux/xcb_common.h"

namespace lumox::platform {
namespace {

// Which of the named extensions the X server has, asked in one round trip.
template <std::size_t N>
std::array<bool, N> has_extensions(xcb_connection_t* c, const std::array<const char*, N>& names) {
    // All queries go out before the first reply is waited for, which makes it one round trip
    // however many names there are.
    std::array<xcb_query_extension_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<bool, N> present{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookies[i], nullptr);
        // A failed query has a null reply and counts as absent; free accepts null.
        present[i] = reply && reply->present;
        std::free(reply);
    }
    return present;
}

}  // namespace

bool paint_in_software(const DrawingFacts& f) {
    // A backend chosen by the user wins even over forced software GL.
    if (f.backend_chosen || !f.x_display) return false;
    if (f.gl_forced_to_software) return true;
    // One of the three extensions is enough to answer no.
    return !f.dri3 && !f.dri2 && !f.nvidia_glx;
}

DrawingFacts drawing_facts() {
    DrawingFacts f;
    f.backend_chosen = !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
    const QByteArray forced = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    // "0" and "false" in any letter case do not force software; "1" or other text does.
    f.gl_forced_to_software = !forced.isEmpty() && forced != "0" && forced.toLower() != "false";
    xcb_connection_t* c = xcb::connection();
    f.x_display = c != nullptr;
    if (!c) return f;
    const auto present = has_extensions<3>(c, {"DRI3", "DRI2", "NV-GLX"});
    f.dri3 = present[0];
    f.dri2 = present[1];
    f.nvidia_glx = present[2];
    return f;
}

}  // namespace lumox::platform
