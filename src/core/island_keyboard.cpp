/*
 * Decides from the island's open flags whether it needs key input and passes each change of that
 * answer to a callback. One lambda, connected to the change signals of the flags the decision
 * reads, works the answer out again and calls out only when it differs from the last one.
 */
#include "core/island_keyboard.h"

#include <QObject>
#include <memory>

#include "ui/vedudo_window.h"

namespace lumox::core {

bool island_wants_keyboard(const ui::VedudoWindow& island) {
    return (island.get_expanded() && island.get_keyboard_open()) || island.get_timer_editor_open() ||
           island.get_notch_menu_open() || island.get_keep_awake_menu_open() ||
           island.get_add_city_menu_open() || island.get_remove_timezone_menu_open() ||
           island.get_shelf_item_menu_open() || island.get_calendar_picker_open();
}

void follow_island_keyboard(ui::VedudoWindow& island, std::function<void(bool)> set_focusable) {
    if (!set_focusable) return;
    // Shared because each connection copies the lambda: separate copies of the flag would drift
    // apart and report a change twice or miss one.
    auto wanted = std::make_shared<bool>(island_wants_keyboard(island));
    auto update = [&island, wanted, set_focusable = std::move(set_focusable)] {
        const bool now = island_wants_keyboard(island);
        if (now == *wanted) return;
        *wanted = now;
        set_focusable(now);
    };
    using V = ui::VedudoWindow;
    // Opened from the keyboard lasts until the island collapses.
    QObject::connect(&island, &V::expanded_changed, &island, [&island] {
        // Without this reset the next opening by hover would find the flag still set and take the
        // keyboard.
        if (!island.get_expanded()) island.set_keyboard_open(false);
    });
    for (auto signal : {&V::expanded_changed, &V::keyboard_open_changed, &V::timer_editor_open_changed, &V::notch_menu_open_changed, &V::keep_awake_menu_open_changed,
                        &V::add_city_menu_open_changed, &V::remove_timezone_menu_open_changed,
                        &V::shelf_item_menu_open_changed, &V::calendar_picker_open_changed})
        QObject::connect(&island, signal, &island, update);
}

}  // namespace lumox::core
