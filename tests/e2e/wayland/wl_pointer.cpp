// A pointer device for tests under a wlroots compositor (sway) that has no
// input devices: reads "X Y" lines (layout pixels of the first output) or
// "click" on standard input and moves or clicks a virtual pointer there,
// printing "OK" after the compositor has taken each, "READY" once the
// pointer exists.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

// These globals start empty and are filled by the registry and output callbacks, which run only
// while main() dispatches events in its roundtrips.
wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* manager = nullptr;
wl_output* output = nullptr;
int width = 0, height = 0;

void output_geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                     int32_t) {}
void output_mode(void*, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
    // An output may list several modes, so only the one flagged current sets the size.
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        width = w;
        height = h;
    }
}
void output_done(void*, wl_output*) {}
void output_scale(void*, wl_output*, int32_t) {}
// The output is bound at version 1, which sends only geometry and mode; done and scale belong to
// later versions.
const wl_output_listener output_listener = {output_geometry, output_mode, output_done, output_scale};

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    // The null checks on seat and output keep the first one announced and ignore later ones.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, wl_output_interface.name) == 0 && !output) {
        output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
        wl_output_add_listener(output, &output_listener, nullptr);
    }
}
void global_remove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registry_listener = {global, global_remove};

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, nullptr);
    wl_display_roundtrip(display);
    // The first roundtrip delivers the globals and binds the output; its mode event answers that
    // bind, so it takes this second one to set width and height.
    wl_display_roundtrip(display);
    // A width of zero means that no output was announced or none reported a current mode. A
    // missing seat passes, since the protocol lets the seat be null.
    if (!manager || !width) {
        std::fprintf(stderr, "the compositor offers no virtual pointer or output\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);
    std::printf("READY\n");
    std::fflush(stdout);
    // Stands in for a millisecond clock: it goes up by one per event, so a click uses two values.
    uint32_t time = 1;
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        unsigned x = 0, y = 0;
        if (std::strncmp(line, "click", 5) == 0) {
            constexpr uint32_t kLeft = 0x110;  // BTN_LEFT
            // Press and release each get their own frame, so the compositor handles them as two
            // separate steps.
            zwlr_virtual_pointer_v1_button(pointer, time++, kLeft, 1);
            zwlr_virtual_pointer_v1_frame(pointer);
            zwlr_virtual_pointer_v1_button(pointer, time++, kLeft, 0);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (std::sscanf(line, "%u %u", &x, &y) == 2) {
            // The position is sent as a fraction of the extents: with a 1920x1080 mode, "960 540"
            // lands at the centre.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, time++, x, y, static_cast<uint32_t>(width),
                                                     static_cast<uint32_t>(height));
            zwlr_virtual_pointer_v1_frame(pointer);
        } else {
            // An unrecognised line gets no "OK", so a caller must not wait for one.
            continue;
        }
        wl_display_roundtrip(display);
        std::printf("OK\n");
        // Piped output is buffered, so without the flush a waiting test would not see the reply.
        std::fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
