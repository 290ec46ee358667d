#pragma once
// The text form of a key combination, as settings.json stores it: modifier
// words and one key joined by "+", such as "Alt+Space" or "Control+Shift+S".
//
// Reading is lenient: parts are trimmed and compared without case, empty
// and unknown parts are ignored, the last key counts, and modifiers are
// optional. Writing (what a recording produces) gives the modifiers in the
// order Control, Alt, Shift, Win and the key's one name, which reads back as
// the same key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/global_hotkeys.h"

namespace lumox::native {

using platform::KeyChord;

// None when the text names no key.
std::optional<KeyChord> parse_shortcut(std::string_view text);

// The name a recording writes for a key: "Space", "F13", "A", "BracketLeft"
// ...; none for keys outside the texts (Print Screen, keypad keys).
std::optional<std::string_view> key_name(std::uint32_t key);

// The recorded text of a combination; none when its key has no name.
std::optional<std::string> shortcut_text(KeyChord chord);

}  // namespace lumox::native
