/*
 * Translates between virtual-key numbers and X11 keysyms in both directions. Letters, digits and
 * function keys are runs of consecutive values on both sides, so they are converted by offset; the
 * remaining keys go through one table that both functions search, which keeps the two directions
 * in agreement. A key outside the runs and the table gives no value.
 */
#include "platform/linux/x11_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <utility>

namespace lumox::platform {
namespace {

// Keys other than letters, digits and F keys.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 26> kNamedKeys{{
    {0x08, XKB_KEY_BackSpace},   {0x09, XKB_KEY_Tab},          {0x0D, XKB_KEY_Return},
    {0x1B, XKB_KEY_Escape},      {0x20, XKB_KEY_space},        {0x21, XKB_KEY_Prior},
    {0x22, XKB_KEY_Next},        {0x23, XKB_KEY_End},          {0x24, XKB_KEY_Home},
    {0x25, XKB_KEY_Left},        {0x26, XKB_KEY_Up},           {0x27, XKB_KEY_Right},
    {0x28, XKB_KEY_Down},        {0x2D, XKB_KEY_Insert},       {0x2E, XKB_KEY_Delete},
    {0xBA, XKB_KEY_semicolon},   {0xBB, XKB_KEY_equal},        {0xBC, XKB_KEY_comma},
    {0xBD, XKB_KEY_minus},       {0xBE, XKB_KEY_period},       {0xBF, XKB_KEY_slash},
    {0xC0, XKB_KEY_grave},       {0xDB, XKB_KEY_bracketleft},  {0xDC, XKB_KEY_backslash},
    {0xDD, XKB_KEY_bracketright}, {0xDE, XKB_KEY_apostrophe},
}};

}  // namespace

std::optional<std::uint32_t> keysym_for_key(std::uint32_t key) {
    // Offset from the start of the run: 0x43 is 2 past 0x41, which gives the keysym of c.
    if (key >= 0x41 && key <= 0x5A) return XKB_KEY_a + (key - 0x41);
    if (key >= 0x30 && key <= 0x39) return XKB_KEY_0 + (key - 0x30);
    // 0x70 to 0x87 is 24 keys: 0x87 is 23 past the start, which gives F24.
    if (key >= 0x70 && key <= 0x87) return XKB_KEY_F1 + (key - 0x70);
    for (const auto& [k, sym] : kNamedKeys)
        if (k == key) return sym;
    return std::nullopt;
}

std::optional<std::uint32_t> key_for_keysym(std::uint32_t keysym) {
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return 0x41 + (keysym - XKB_KEY_a);
    // Upper-case keysyms fold onto the same key as lower-case ones, so A gives 0x41, while
    // keysym_for_key(0x41) gives a.
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return 0x41 + (keysym - XKB_KEY_A);
    if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) return 0x30 + (keysym - XKB_KEY_0);
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24) return 0x70 + (keysym - XKB_KEY_F1);
    // Shift+Tab gives ISO_Left_Tab on most layouts' second level; the first
    // level is Tab, but some keymaps put ISO_Left_Tab on both.
    if (keysym == XKB_KEY_ISO_Left_Tab) return 0x09;
    // The table is searched by its second column here, so each keysym must stay listed once for
    // the answer to be unambiguous.
    for (const auto& [k, sym] : kNamedKeys)
        if (sym == keysym) return k;
    return std::nullopt;
}

}  // namespace lumox::platform
