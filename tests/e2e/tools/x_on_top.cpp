// Test-only stand-in for a program that will not stay under another window:
// a normal window that raises itself whenever the window named TITLE comes
// to stand above it, for as long as it runs.
//
//     lumox_x_on_top TITLE X Y
//
// Prints "SHOWN" once its window is mapped, then runs until killed.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t window, xcb_window_t* parent = nullptr) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return {};
    if (parent) *parent = tree->parent;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    std::vector<xcb_window_t> out(kids, kids + xcb_query_tree_children_length(tree));
    std::free(tree);
    return out;
}

std::string name_of(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    std::string name = r ? std::string(static_cast<const char*>(xcb_get_property_value(r)),
                                       static_cast<std::size_t>(xcb_get_property_value_length(r)))
                         : std::string();
    std::free(r);
    return name;
}

// The window of that name at most three levels below the root (inside a
// manager's frame), and the root's child that holds it.
std::optional<std::pair<xcb_window_t, xcb_window_t>> find_named(xcb_connection_t* c, xcb_window_t top,
                                                                xcb_window_t window, const std::string& title,
                                                                int depth) {
    if (name_of(c, window) == title) return std::make_pair(window, top);
    if (depth == 3) return std::nullopt;
    for (const xcb_window_t child : children(c, window))
        if (auto found = find_named(c, top, child, title, depth + 1)) return found;
    return std::nullopt;
}

std::optional<xcb_window_t> top_level_of(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    for (int depth = 0; depth < 8; ++depth) {
        xcb_window_t parent = XCB_NONE;
        children(c, window, &parent);
        if (parent == XCB_NONE) return std::nullopt;
        if (parent == root) return window;
        window = parent;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lumox_x_on_top TITLE X Y\n");
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {0xa03050, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, static_cast<std::int16_t>(std::atoi(argv[2])),
                      static_cast<std::int16_t>(std::atoi(argv[3])), 400, 300, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char name[] = "Test On Top";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof name - 1, name);
    // Placed where the user asked (USPosition, USSize): a manager that
    // places windows itself (fvwm's least-overlap placement) would otherwise
    // put it beside the island as often as over it.
    std::uint32_t hints[18] = {};
    hints[0] = 1 | 2;
    hints[1] = static_cast<std::uint32_t>(std::atoi(argv[2]));
    hints[2] = static_cast<std::uint32_t>(std::atoi(argv[3]));
    hints[3] = 400;
    hints[4] = 300;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    const std::uint32_t substructure[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, substructure);
    xcb_map_window(c, w);
    xcb_flush(c);
    bool shown = false;
    std::optional<std::pair<xcb_window_t, xcb_window_t>> target;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // Every event that waits is read, then the order looked at once.
        do {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                reinterpret_cast<xcb_map_notify_event_t*>(event)->window == w && !shown) {
                shown = true;
                std::printf("SHOWN\n");
                std::fflush(stdout);
            }
            std::free(event);
        } while ((event = xcb_poll_for_event(c)));
        if (!shown) continue;
        const std::vector<xcb_window_t> order = children(c, root);
        if (!target || std::find(order.begin(), order.end(), target->second) == order.end()) {
            target.reset();
            for (const xcb_window_t top : order)
                if ((target = find_named(c, top, top, title, 0))) break;
        }
        const std::optional<xcb_window_t> own = top_level_of(c, root, w);
        if (!target || !own) continue;
        const auto mine = std::find(order.begin(), order.end(), *own);
        const auto theirs = std::find(order.begin(), order.end(), target->second);
        if (mine != order.end() && theirs != order.end() && theirs > mine) {
            const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
            xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, above);
            xcb_flush(c);
        }
    }
    return 0;
}
