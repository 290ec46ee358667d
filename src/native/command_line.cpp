/*
 * Turns the program's arguments into one Command and builds the help and version texts. Parser and
 * help both rest on the shortcut table: command_action looks a name up there and refuses ids
 * without an action, and usage_text applies the same test, so the names that help lists are the
 * ones --action accepts.
 */
#include "native/command_line.h"

#include <algorithm>

#include "native/hotkey_ids.h"
#include "services/update_check.h"

namespace lumox::native {

std::optional<int> command_action(std::string_view name) {
    const ShortcutSlot* slot = shortcut_slot(name);
    if (!slot || !hotkey_has_action(slot->hotkey_id)) return std::nullopt;
    return slot->hotkey_id;
}

Command read_command_line(const std::vector<std::string_view>& args) {
    // The first option known here decides and later ones go unread: "--version --toggle" gives
    // Version.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") return {Command::Kind::Usage, {}, {}};
        if (arg == "--version") return {Command::Kind::Version, {}, {}};
        if (arg == "--toggle") return {Command::Kind::Action, "toggle_lumox", {}};
        std::string_view name;
        if (arg == "--action") {
            // The next argument is taken as the name whatever it looks like, so "--action --help"
            // is refused as an unknown name.
            if (i + 1 == args.size()) return {Command::Kind::Wrong, {}, "--action needs an action's name (see --help)"};
            name = args[i + 1];
        } else if (arg.substr(0, 9) == "--action=") {
            name = arg.substr(9);
        } else {
            continue;
        }
        // An empty name, as from "--action=", matches no slot and is refused here too.
        if (!command_action(name))
            return {Command::Kind::Wrong, {}, "no action named \"" + std::string(name) + "\" (see --help)"};
        return {Command::Kind::Action, std::string(name), {}};
    }
    return {};
}

std::string usage_text() {
    std::string text =
        "Usage: lumox                 start Lumox (a second start shows the running copy's settings)\n"
        "       lumox --toggle        open or close the running copy's island\n"
        "       lumox --action NAME   run one action of the Keyboard Shortcuts page in the running copy\n"
        "       lumox --help          print this\n"
        "       lumox --version       print the version\n"
        "\n"
        "Bind --toggle or --action in the desktop's own keyboard settings (GNOME: Settings, Keyboard,\n"
        "Custom Shortcuts; sway or i3: bindsym) where global hotkeys do not reach Lumox.\n"
        "\n"
        "Actions:\n";
    for (const ShortcutSlot& slot : kShortcutSlots) {
        if (!hotkey_has_action(slot.hotkey_id)) continue;
        std::string name(slot.field);
        // Pads to a column of 22, yet keeps two spaces after a name longer than 20 characters.
        name.resize(std::max<std::size_t>(name.size() + 2, 22), ' ');
        text += "  " + name + std::string(slot.description) + "\n";
    }
    return text;
}

std::string version_text() { return "Lumox " + std::string(services::kRunningVersion) + "\n"; }

}  // namespace lumox::native
