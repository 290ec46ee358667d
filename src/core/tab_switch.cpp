/*
 * Changes the island's active tab and sets up the slide between the old and the new one. Scrolling
 * picks a neighbour and sends it through invoke_tab_selected, so it takes the same way as a click
 * once install_tab_handler has run. The previous tab stays set during the slide and is cleared by
 * a timer.
 */
#include "core/tab_switch.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {

int tab_order(const QString& id) {
    static const char* const order[] = {"home", "media", "clock", "drop", "capture", "notifications", "preview", "stats"};
    for (int i = 0; i < 8; ++i)
        if (id == QLatin1String(order[i])) return i;
    // An unknown id ranks like "home".
    return 0;
}

void on_tab_selected(ui::VedudoWindow* island, const QString& id) {
    // Recorded even when there is no island or the tab is already active.
    process::set_current_tab(id.toStdString());
    if (!island || id == island->get_active_tab()) return;
    // Needs the old active tab, so it comes before set_active_tab. From "drop" (3) to "media" (1)
    // slides backward.
    island->set_slide_direction(tab_order(id) < tab_order(island->get_active_tab()) ? QStringLiteral("backward")
                                                                                   : QStringLiteral("forward"));
    island->set_previous_tab(island->get_active_tab());
    island->set_active_tab(id);
    // One pending slide end, owned by the island: it goes with the island.
    auto* timer = island->findChild<QTimer*>(QStringLiteral("tab_slide_timer"), Qt::FindDirectChildrenOnly);
    // Found again by its object name, so an island gets just one timer.
    if (!timer) {
        timer = new QTimer(island);
        timer->setObjectName(QStringLiteral("tab_slide_timer"));
        timer->setSingleShot(true);
        timer->setInterval(tab_slide_ms);
        QPointer<ui::VedudoWindow> weak(island);
        QObject::connect(timer, &QTimer::timeout, timer, [weak] {
            if (weak) weak->set_previous_tab(QString());
        });
    }
    timer->start();  // restarting replaces the pending end
}

void scroll_tab(ui::VedudoWindow& island, bool forward) {
    const std::pair<const char*, bool> tabs[] = {
        {"home", island.get_tab_home_enabled()},   {"media", island.get_tab_media_enabled()},
        {"clock", island.get_tab_clock_enabled()}, {"drop", island.get_tab_drop_enabled()},
        {"stats", island.get_tab_stats_enabled()},
    };
    std::vector<QString> shown;
    for (const auto& [id, on] : tabs)
        if (on) shown.emplace_back(QLatin1String(id));
    if (shown.empty()) return;
    const auto n = static_cast<std::ptrdiff_t>(shown.size());
    const auto found = std::find(shown.begin(), shown.end(), island.get_active_tab());
    // An active tab that is not in the list counts as the first, so scrolling forward from it
    // lands on the second.
    const std::ptrdiff_t at = found == shown.end() ? 0 : found - shown.begin();
    // Adding n keeps the remainder from going negative: with five tabs, backward from 0 gives (0 +
    // 5 - 1) % 5 = 4.
    const std::ptrdiff_t next = forward ? (at + 1) % n : (at + n - 1) % n;
    island.invoke_tab_selected(shown[static_cast<std::size_t>(next)]);
}

void install_tab_handler(ui::VedudoWindow& island) {
    QPointer<ui::VedudoWindow> weak(&island);
    island.on_tab_selected([weak](const QString& id) { on_tab_selected(weak.data(), id); });
}

}  // namespace lumox::core
