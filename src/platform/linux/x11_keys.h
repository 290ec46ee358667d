#pragma once
// The keys of the shortcut texts (virtual-key numbers) and the X11 keysyms
// that stand for them. Letters are the lower-case keysyms a keyboard's
// first level carries; "Plus" is the key that carries = and +.
#include <cstdint>
#include <optional>

namespace lumox::platform {

std::optional<std::uint32_t> keysym_for_key(std::uint32_t key);
// The inverse, for keysyms of a key's first level; none for keys the texts
// cannot name (keypad, Print, modifiers).
std::optional<std::uint32_t> key_for_keysym(std::uint32_t keysym);

}  // namespace lumox::platform
