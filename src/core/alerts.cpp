#include "core/alerts.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "ui/vedudo_window.h"

Q_LOGGING_CATEGORY(lcAlerts, "lumox.alerts", QtWarningMsg)

namespace lumox::core {

AlertSettings alert_settings_from(const settings::LumoxSettings& settings) {
    const settings::LumoxAlertSettings& a = settings.lumox_alert;
    AlertSettings out;
    out.enabled = a.enabled;
    out.monitor_charger_in = a.monitor_charger_in;
    out.monitor_charger_out = a.monitor_charger_out;
    out.monitor_low_battery = a.monitor_low_battery;
    out.monitor_unlock = a.monitor_unlock;
    out.monitor_keys = a.monitor_keys;
    out.duration_ms = a.duration;
    return out;
}
namespace {

// Each alert gets a serial number, kept on the island itself; a timer
// clears the alert only while the island still shows the alert it was
// started for.
constexpr const char* kSerialProperty = "_lumox_alert_serial";

quint64 next_serial(ui::VedudoWindow& island) {
    const quint64 serial = island.property(kSerialProperty).toULongLong() + 1;
    island.setProperty(kSerialProperty, serial);
    return serial;
}

void arm_expiry(ui::VedudoWindow& island, quint64 serial, std::uint32_t duration_ms, bool clear_text) {
    QPointer<ui::VedudoWindow> weak(&island);
    const int ms = static_cast<int>(std::min<std::uint32_t>(duration_ms, INT_MAX));
    // Precise: a coarse timer (the toolkit's choice from 2 s on) may fire up
    // to 5% early, and an alert must show for its whole duration.
    QTimer::singleShot(ms, Qt::PreciseTimer, &island, [weak, serial, clear_text] {
        ui::VedudoWindow* w = weak.data();
        if (!w || w->property(kSerialProperty).toULongLong() != serial) return;
        qCDebug(lcAlerts).noquote() << "clear" << w->get_alert_kind();
        w->set_alert_kind(QString());
        if (clear_text) w->set_alert_text(QString());
    });
}

}  // namespace

void start_transient_alert(ui::VedudoWindow& island, const QString& kind, const QString& text,
                           std::uint32_t duration_ms) {
    qCDebug(lcAlerts).noquote() << "start" << kind << text;
    island.set_alert_kind(kind);
    island.set_alert_text(text);
    arm_expiry(island, next_serial(island), duration_ms, true);
}

void on_screen_unlocked(ui::VedudoWindow* island, const AlertSettings& settings) {
    if (!island || !settings.enabled || !settings.monitor_unlock) return;
    qCDebug(lcAlerts).noquote() << "start unlock";
    // The unlock alert leaves the alert text as it is.
    island->set_alert_kind(QStringLiteral("unlock"));
    arm_expiry(*island, next_serial(*island), settings.duration_ms, false);
}

void set_camera_in_use(ui::VedudoWindow* island, bool in_use) {
    if (island) island->set_camera_active(in_use);
}

}  // namespace lumox::core
