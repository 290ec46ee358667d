/*
 * Holds off sleep, and on request the display's blanking, by asking two D-Bus services, and lets
 * both go when the returned object is destroyed. inhibit() asks logind on the system bus first,
 * then the screen saver on the session bus. Neither call depends on the other, so one part may be
 * granted while the other is refused. The object carries the grants together with the reason for
 * each refusal.
 */
#include "platform/linux/linux_keep_awake.h"

#include <QDBusError>
#include <QDBusUnixFileDescriptor>
#include <optional>
#include <string>

namespace lumox::platform {
namespace {

const QString kWho = QStringLiteral("Lumox");

class LinuxInhibition : public Inhibition {
public:
    LinuxInhibition(QDBusConnection session, bool wanted_display)
        : session_(std::move(session)), wanted_display_(wanted_display) {}
    // Only a granted cookie is given back, over the same connection that obtained it.
    ~LinuxInhibition() override {
        if (cookie_) {
            call(session_, kScreenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaver,
                 QStringLiteral("UnInhibit"), {QVariant::fromValue(*cookie_)});
        }
        // sleep_fd_ closes its descriptor, which ends the logind inhibitor.
    }
    // A missing cookie counts only when the display was wanted: with wanted_display_ false, a
    // valid descriptor alone is complete.
    bool complete() const override { return sleep_fd_.isValid() && (!wanted_display_ || cookie_); }
    // Either grant is enough, so a half-granted request is held but not complete.
    bool held() const override { return sleep_fd_.isValid() || cookie_.has_value(); }
    std::string refusal() const override {
        // With both buses away and no error text this gives "sleep: no bus; display: no bus".
        std::string out = sleep_refusal_;
        if (!display_refusal_.empty()) out += (out.empty() ? "" : "; ") + display_refusal_;
        return out;
    }

    QDBusConnection session_;
    bool wanted_display_;
    QDBusUnixFileDescriptor sleep_fd_;
    // Being set, not its value, marks the grant, so a cookie of 0 is released too.
    std::optional<uint> cookie_;
    std::string sleep_refusal_;
    std::string display_refusal_;
};

// Why a part was not granted: the bus was not reached, the call failed (the
// service is not there, it refused, it did not answer in time) or the answer
// held no inhibitor.
std::string refusal_of(const char* part, const QDBusConnection& bus, const QDBusMessage* reply) {
    const std::string head = std::string(part) + ": ";
    // A null reply means that no call was made, so the reason has to come from the connection.
    if (!reply) {
        const QString why = bus.lastError().message();
        return head + "no bus" + (why.isEmpty() ? std::string() : " (" + why.toStdString() + ")");
    }
    if (reply->type() == QDBusMessage::ErrorMessage)
        return head + reply->errorName().toStdString() + ": " + reply->errorMessage().toStdString();
    return head + "the answer held no inhibitor";
}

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
        // A failed call, an empty answer and an argument of another type all leave the descriptor
        // invalid, so one test covers them.
        if (!held->sleep_fd_.isValid()) held->sleep_refusal_ = refusal_of("sleep", system, &reply);
    } else {
        held->sleep_refusal_ = refusal_of("sleep", system, nullptr);
    }
    if (keep_display && held->session_.isConnected()) {
        const QDBusMessage reply =
            call(held->session_, kScreenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaver,
                 QStringLiteral("Inhibit"), {kWho, QStringLiteral("Keep screen awake is on")});
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            held->cookie_ = reply.arguments().first().toUInt();
        if (!held->cookie_) held->display_refusal_ = refusal_of("display", held->session_, &reply);
    } else if (keep_display) {
        held->display_refusal_ = refusal_of("display", held->session_, nullptr);
    }
    // Not null even when both parts were refused: the outcome is in held(), complete() and
    // refusal().
    return held;
}

}  // namespace lumox::platform
