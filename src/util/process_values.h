#pragma once
// Values that exist once in the process and are read from several places:
// the hover timing, the native window ids, the current tab and the tabs that take part in wheel and swipe
// switching. Single values are atomics whose readers tolerate a change at any
// moment; the tab values are guarded by a mutex.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumox::process {

// The hover delays in milliseconds (whether hover opens the island at all is
// the island's own `hover_enabled`).
inline std::atomic<std::uint32_t> hover_open_delay{0};
inline std::atomic<std::uint32_t> hover_close_delay{0};
// The island was opened by a hotkey: it stays open while the pointer is away
// until the pointer has entered it once.
inline std::atomic<bool> opened_by_hotkey{false};

// The settings window's native fix-ups have been applied by an opening.
inline std::atomic<bool> settings_fixups_applied{false};

// Native window ids (X11 window ids here); 0 while unknown.
inline std::atomic<std::uintptr_t> hidden_window_id{0};
inline std::atomic<std::uintptr_t> vedudo_window_id{0};

// The panel the island shows, as its window code reads it.
void set_current_tab(std::string_view tab);
std::string current_tab();

// Whether a panel takes part in wheel and swipe switching; panels never
// recorded count as disabled.
void set_tab_enabled(std::string_view tab, bool enabled);
bool tab_enabled(std::string_view tab);

}  // namespace lumox::process
