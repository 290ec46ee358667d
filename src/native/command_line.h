#pragma once
// What `lumox` is asked on its command line: to run (no options), to print
// its usage or its version, or to hand one hotkey action to the copy that runs already
// (`--toggle`, `--action NAME`), which a desktop's own keyboard settings can
// bind where no global shortcut reaches Lumox.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumox::native {

struct Command {
    enum class Kind { Run, Usage, Version, Action, Wrong };
    Kind kind = Kind::Run;
    std::string action;   // Action: the shortcut's name ("toggle_lumox")
    std::string problem;  // Wrong: what is wrong, in one line
};

// args: the arguments after the program's name. Arguments it does not know
// are left to the toolkit (-platform, -display ...).
Command read_command_line(const std::vector<std::string_view>& args);

// The hotkey id of an action a command may run; none for other names.
std::optional<int> command_action(std::string_view name);

// What --help prints, each action with what it does.
std::string usage_text();

// What --version prints: "Lumox 0.1.0" and a line end.
std::string version_text();

}  // namespace lumox::native
