#pragma once
// System-wide key combinations: while one is held by us, pressing it
// anywhere on the desktop reaches us instead of the focused program.
//
// Keys are named by the numbers of the shortcut texts (the Windows
// virtual-key numbering the texts were made for: 0x41 is A, 0x70 is F1);
// each backend maps them to its own keys.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace lumox::platform {

// Modifier flags of a combination.
inline constexpr std::uint32_t kModAlt = 1;
inline constexpr std::uint32_t kModControl = 2;
inline constexpr std::uint32_t kModShift = 4;
inline constexpr std::uint32_t kModWin = 8;

struct KeyChord {
    std::uint32_t modifiers = 0;
    std::uint32_t key = 0;
    bool operator==(const KeyChord&) const = default;
};

struct HotkeyGrab {
    int id = 0;
    KeyChord chord;
    // The shortcut's lasting name and what it does, for a desktop that shows
    // the user the shortcuts it holds for a program (the portal backend).
    // Both follow from the id, so comparisons leave them out.
    std::string_view name;
    std::string_view description;
    bool operator==(const HotkeyGrab& other) const { return id == other.id && chord == other.chord; }
};

// The grabs a backend asks for: of grabs that repeat a combination the
// earlier keeps it, and only combinations the backend can name (can_hold).
template <class CanHold>
std::vector<HotkeyGrab> first_of_each_chord(const std::vector<HotkeyGrab>& grabs, CanHold can_hold) {
    std::vector<HotkeyGrab> kept;
    for (const HotkeyGrab& grab : grabs) {
        bool repeated = false;
        for (const HotkeyGrab& k : kept) repeated = repeated || k.chord == grab.chord;
        if (!repeated && can_hold(grab.chord)) kept.push_back(grab);
    }
    return kept;
}

inline std::vector<int> ids_of(const std::vector<HotkeyGrab>& grabs) {
    std::vector<int> ids;
    for (const HotkeyGrab& grab : grabs) ids.push_back(grab.id);
    return ids;
}

class GlobalHotkeys {
public:
    using PressedFn = std::function<void(int id)>;
    virtual ~GlobalHotkeys() = default;

    // Where presses of held combinations go, on the UI thread. A held
    // combination repeats while it is held down.
    virtual void set_on_pressed(PressedFn on_pressed) = 0;
    // Lets go of every combination held, then takes each of `grabs` in
    // order. A combination that an earlier entry took, that another program
    // holds, or whose key this keyboard lacks is skipped silently. Answers
    // the ids now held. UI thread only.
    virtual std::vector<int> replace_all(const std::vector<HotkeyGrab>& grabs) = 0;
    // Lets go of every combination; the display server has seen it when this
    // returns (another program may take them right after).
    virtual void release_all() = 0;
    // The key that a key's native code gives without Shift (Shift+1 is the
    // key 1), in the numbering above; none for keys the texts cannot name.
    virtual std::optional<std::uint32_t> unshifted_key(std::uint32_t native_code) = 0;
};

}  // namespace lumox::platform
