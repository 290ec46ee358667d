#pragma once
// Reading a selection's value the way an X11 requestor does (ICCCM
// ConvertSelection, with the INCR transfer of large values), over a
// connection and a window of its own. It blocks: it runs on a worker thread,
// never on the UI thread, and each step waits for the owner at most a given
// time.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/window_drops.h"

namespace lumox::platform {

struct SelectionAsk {
    const char* selection;  // e.g. "XdndSelection"
    const char* target;     // e.g. "text/uri-list"
    std::uint32_t time;     // the timestamp of the event that asks (0: now)
    std::size_t max_bytes;
    std::chrono::milliseconds step_wait;  // for each answer of the owner
};

// The value, or why there is none: no display, no answer within step_wait,
// no value in that target, or more than max_bytes (said in MiB).
DropReading read_selection(const SelectionAsk& ask);

}  // namespace lumox::platform
