#include "core/tab_switch.h"

#include <QPointer>
#include <QTimer>

#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {

int tab_order(const QString& id) {
    static const char* const order[] = {"home", "media", "clock", "drop", "capture", "notifications", "preview", "stats"};
    for (int i = 0; i < 8; ++i)
        if (id == QLatin1String(order[i])) return i;
    return 0;
}

void on_tab_selected(ui::VedudoWindow* island, const QString& id) {
    process::set_current_tab(id.toStdString());
    if (!island || id == island->get_active_tab()) return;
    island->set_slide_direction(tab_order(id) < tab_order(island->get_active_tab()) ? QStringLiteral("backward")
                                                                                   : QStringLiteral("forward"));
    island->set_previous_tab(island->get_active_tab());
    island->set_active_tab(id);
    // One pending slide end, owned by the island: it goes with the island.
    auto* timer = island->findChild<QTimer*>(QStringLiteral("tab_slide_timer"), Qt::FindDirectChildrenOnly);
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

void install_tab_handler(ui::VedudoWindow& island) {
    QPointer<ui::VedudoWindow> weak(&island);
    island.on_tab_selected([weak](const QString& id) { on_tab_selected(weak.data(), id); });
}

}  // namespace lumox::core
