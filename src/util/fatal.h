#pragma once
// The ways the process ends at once, without unwinding: a fatal failure
// (its message on standard error, exit code 1) and the quit and restart
// commands (exit code 0). Standard output is flushed first so no log line
// is lost.
#include <string_view>

namespace lumox {

[[noreturn]] void fatal(std::string_view message);
[[noreturn]] void exit_now(int code = 0);

// A step exit_now runs before the process ends (the settings writes that are
// still on their way to the disk); one, installed at start-up.
void set_exit_step(void (*step)());

}  // namespace lumox
