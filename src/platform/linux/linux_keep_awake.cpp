#include "platform/linux/linux_keep_awake.h"

#include <QDBusUnixFileDescriptor>
#include <optional>

namespace lumox::platform {
namespace {

const QString kWho = QStringLiteral("Lumox");

class LinuxInhibition : public Inhibition {
public:
    LinuxInhibition(QDBusConnection session, bool wanted_display)
        : session_(std::move(session)), wanted_display_(wanted_display) {}
    ~LinuxInhibition() override {
        if (cookie_) {
            call(session_, kScreenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaver,
                 QStringLiteral("UnInhibit"), {QVariant::fromValue(*cookie_)});
        }
        // sleep_fd_ closes its descriptor, which ends the logind inhibitor.
    }
    bool complete() const override { return sleep_fd_.isValid() && (!wanted_display_ || cookie_); }

    QDBusConnection session_;
    bool wanted_display_;
    QDBusUnixFileDescriptor sleep_fd_;
    std::optional<uint> cookie_;
};

}  // namespace

LinuxKeepAwake::LinuxKeepAwake(BusAddresses buses) : buses_(std::move(buses)) {}

std::unique_ptr<Inhibition> LinuxKeepAwake::inhibit(bool keep_display) {
    auto held = std::make_unique<LinuxInhibition>(session_bus(buses_), keep_display);
    const QDBusConnection system = system_bus(buses_);
    if (system.isConnected()) {
        const QDBusMessage reply =
            call(system, kLogin1, QStringLiteral("/org/freedesktop/login1"),
                 QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"),
                 {QStringLiteral("sleep:idle"), kWho, QStringLiteral("Keep awake is on"), QStringLiteral("block")});
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            held->sleep_fd_ = reply.arguments().first().value<QDBusUnixFileDescriptor>();
    }
    if (keep_display && held->session_.isConnected()) {
        const QDBusMessage reply =
            call(held->session_, kScreenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaver,
                 QStringLiteral("Inhibit"), {kWho, QStringLiteral("Keep screen awake is on")});
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            held->cookie_ = reply.arguments().first().toUInt();
    }
    return held;
}

}  // namespace lumox::platform
