/*
 * Keeps two window handles and two callbacks in one process-wide Registry, with a single mutex
 * guarding all its slots. The publish and install functions fill a slot once; the handle functions
 * return copies, and the post functions forward their arguments to the installed callback.
 */
#include "ui/window_registry.h"

#include <mutex>

#include "ui/settings_window.h"
#include "ui/vedudo_window.h"

namespace lumox::ui {

namespace {

// The flags are separate because a QPointer turns null when its window is destroyed: the slot
// stays taken even then.
struct Registry {
    std::mutex mutex;
    QPointer<VedudoWindow> island;
    bool island_set = false;
    QPointer<SettingsWindow> settings;
    bool settings_set = false;
    std::function<void(bool)> tab_scroll;
    std::function<void(const QStringList&, float)> file_drop;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void publish_island(VedudoWindow* island) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.island_set) return;
    r.island = island;
    r.island_set = true;
}

QPointer<VedudoWindow> island_handle() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.island;
}

void publish_settings_window(SettingsWindow* window) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.settings_set) return;
    r.settings = window;
    r.settings_set = true;
}

QPointer<SettingsWindow> settings_window_handle() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.settings;
}

void install_post_tab_scroll(std::function<void(bool)> post) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // An empty function does not take the slot, so a later install can still fill it.
    if (!r.tab_scroll) r.tab_scroll = std::move(post);
}

void post_tab_scroll(bool next) {
    // Copied under the lock but called after its release: a callback that came back into this
    // registry would otherwise lock the same non-recursive mutex twice.
    std::function<void(bool)> post;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        post = r.tab_scroll;
    }
    if (post) post(next);
}

void install_post_file_drop(std::function<void(const QStringList&, float)> post) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.file_drop) r.file_drop = std::move(post);
}

void post_file_drop(const QStringList& paths, float x) {
    std::function<void(const QStringList&, float)> post;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        post = r.file_drop;
    }
    if (post) post(paths, x);
}

}  // namespace lumox::ui
