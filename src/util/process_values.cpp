/*
 * Keeps the current tab and the recorded enabled flags in function-local statics behind one mutex.
 * The private accessors return bare references, so each public function takes the lock before
 * using them.
 */
#include "util/process_values.h"

#include <map>
#include <mutex>

namespace lumox::process {

namespace {

std::mutex& tabs_mutex() {
    static std::mutex m;
    return m;
}
std::string& current() {
    static std::string tab = "home";
    return tab;
}
std::map<std::string, bool, std::less<>>& enabled_map() {
    static std::map<std::string, bool, std::less<>> tabs;
    return tabs;
}

}  // namespace

void set_current_tab(std::string_view tab) {
    std::lock_guard lock(tabs_mutex());
    current() = std::string(tab);
}

// Returns a copy made under the lock, so a later set_current_tab cannot change the caller's text.
std::string current_tab() {
    std::lock_guard lock(tabs_mutex());
    return current();
}

void set_tab_enabled(std::string_view tab, bool enabled) {
    std::lock_guard lock(tabs_mutex());
    enabled_map()[std::string(tab)] = enabled;
}

bool tab_enabled(std::string_view tab) {
    std::lock_guard lock(tabs_mutex());
    // Unlike operator[], find adds no entry for an unknown tab.
    auto it = enabled_map().find(tab);
    return it != enabled_map().end() && it->second;
}

}  // namespace lumox::process
