#pragma once
#include <algorithm>
#include <map>
#include <set>

#include "platform/global_hotkeys.h"

namespace lumox::platform {

// Holds what it was asked to hold, except combinations the test says another
// program holds; records every change and presses a held id on request.
class FakeGlobalHotkeys : public GlobalHotkeys {
public:
    std::vector<HotkeyGrab> held;
    std::vector<KeyChord> held_elsewhere;
    std::vector<std::vector<HotkeyGrab>> replacements;  // every replace_all, as asked
    int releases = 0;
    // Native key codes and the keys they give without Shift.
    std::map<std::uint32_t, std::uint32_t> unshifted;

    void set_on_pressed(PressedFn fn) override { on_pressed = std::move(fn); }

    std::vector<int> replace_all(const std::vector<HotkeyGrab>& grabs) override {
        replacements.push_back(grabs);
        held.clear();
        std::vector<int> ids;
        for (const HotkeyGrab& g : grabs) {
            const auto same = [&](const HotkeyGrab& h) { return h.chord == g.chord; };
            if (std::any_of(held.begin(), held.end(), same)) continue;
            if (std::find(held_elsewhere.begin(), held_elsewhere.end(), g.chord) != held_elsewhere.end()) continue;
            held.push_back(g);
            ids.push_back(g.id);
        }
        return ids;
    }

    void release_all() override {
        ++releases;
        held.clear();
    }

    std::optional<std::uint32_t> unshifted_key(std::uint32_t native_code) override {
        const auto it = unshifted.find(native_code);
        if (it == unshifted.end()) return std::nullopt;
        return it->second;
    }

    // Presses a combination: the id holding it fires; true when one did.
    bool press(KeyChord chord) {
        for (const HotkeyGrab& h : held)
            if (h.chord == chord) {
                if (on_pressed) on_pressed(h.id);
                return true;
            }
        return false;
    }

    std::set<int> held_ids() const {
        std::set<int> ids;
        for (const HotkeyGrab& h : held) ids.insert(h.id);
        return ids;
    }

    PressedFn on_pressed;
};

}  // namespace lumox::platform
