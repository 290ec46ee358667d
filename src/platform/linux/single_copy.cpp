/*
 * Claims a bus name per display and serves the calls that later starts and commands send to it.
 * claim() blocks on RequestName and, when the name is taken, on ShowSettings at its owner; owned_
 * records the result and gates both release() and take_up(). Calls from the bus arrive in
 * ShowSettings and RunAction, which pass them to the callbacks set by on_show_settings and
 * on_run_action. A show request may come before its callback and is kept; an action that comes too
 * early is refused. copy_on_session_bus ties a copy to SessionBusLink, so that the name is asked
 * for again on a new connection.
 */
#include "platform/linux/single_copy.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <utility>

#include "platform/linux/session_bus_link.h"
#include "util/log.h"

namespace lumox::platform {
namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

// RequestName's flag and answers.
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;

QDBusMessage call_bus(const QDBusConnection& bus, const QString& method, const QList<QVariant>& args,
                      int timeout_ms) {
    QDBusMessage msg = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    msg.setArguments(args);
    return bus.call(msg, QDBus::Block, timeout_ms);
}

std::string error_text(const QDBusMessage& reply) {
    return (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
}

}  // namespace

QString copy_bus_name(std::string_view display) {
    std::string_view shown = display;
    // ":1.0" and ":1" are one display: the screen number goes.
    const std::size_t dot = shown.rfind('.');
    // Only digits after a dot that follows the last colon are a screen number: ":1.0" becomes
    // ":1", while "host.lan:1" and a display without a colon keep their dots.
    if (dot != std::string_view::npos && dot > shown.rfind(':') && dot + 1 < shown.size() &&
        shown.find_first_not_of("0123456789", dot + 1) == std::string_view::npos)
        shown = shown.substr(0, dot);
    QString element = QStringLiteral("display_");
    for (char c : shown) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // A run of other characters gives one underscore, and none directly after "display_": ":1"
        // ends as "display_1", "host.lan:1" as "display_host_lan_1".
        if (plain) element += QLatin1Char(c);
        else if (!element.endsWith('_')) element += QLatin1Char('_');
    }
    return QStringLiteral("app.lumox.Lumox.") + element;
}

SingleCopy::SingleCopy(QDBusConnection bus, std::string display, int call_timeout_ms, QString launch)
    : bus_(std::move(bus)), name_(copy_bus_name(display)), timeout_ms_(call_timeout_ms), launch_(std::move(launch)) {}

SingleCopy::~SingleCopy() { release(); }

SingleCopy::Claim SingleCopy::claim() {
    if (!bus_.isConnected())
        return {Outcome::Unchecked, "[DBUS] No session bus (" + bus_.lastError().message().toStdString() +
                                        "): running without the one-copy check, media control and desktop portals"};
    // The object first: a later start may ask as soon as the name is ours.
    bus_.registerObject(kCopyPath, this, QDBusConnection::ExportScriptableSlots);
    // Without the flag the bus would queue this copy behind the owner and hand it the name later,
    // when this start has long been told that another copy runs.
    const QDBusMessage owned = call_bus(bus_, QStringLiteral("RequestName"), {name_, kDoNotQueue}, timeout_ms_);
    if (owned.type() != QDBusMessage::ReplyMessage)
        return {Outcome::Unchecked, "[DBUS] The session bus did not answer (" + error_text(owned) +
                                        "): running without the one-copy check"};
    if (owns(owned)) return {Outcome::First, {}};

    QDBusMessage ask = QDBusMessage::createMethodCall(name_, kCopyPath, kCopyInterface, QStringLiteral("ShowSettings"));
    ask << launch_;
    // Waits for the running copy's reply. The reply alone makes the outcome Shown, and the launch
    // id sent along is what that copy's ShowSettings receives.
    const QDBusMessage shown = bus_.call(ask, QDBus::Block, timeout_ms_);
    if (shown.type() == QDBusMessage::ReplyMessage)
        return {Outcome::Shown, "Lumox is already running on this display: its settings window is shown."};
    // An owner that ended between the two calls has left the name free.
    const QString error = shown.errorName();
    // NoReply is ambiguous: the owner may have ended during the call or may just be slow. The
    // second RequestName decides: a living owner still has the name, so the claim ends as Failed.
    const bool owner_gone = error == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
                            error == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner") ||
                            error == QStringLiteral("org.freedesktop.DBus.Error.NoReply");
    if (owner_gone && owns(call_bus(bus_, QStringLiteral("RequestName"), {name_, kDoNotQueue}, timeout_ms_)))
        return {Outcome::First, {}};
    return {Outcome::Failed, "Lumox is already running on this display, but it did not answer (" +
                                 error_text(shown) + ")"};
}

// Not a plain test: an answer from the bus also sets owned_. An error reply returns false but
// leaves owned_ as it was, so after a failed take_up the next return of the bus tries again, while
// an answer that another copy holds the name ends the trying.
bool SingleCopy::owns(const QDBusMessage& request_name_reply) {
    if (request_name_reply.type() != QDBusMessage::ReplyMessage) return false;
    // A reply without arguments gives 0 here, which matches neither owner value.
    const uint answer = request_name_reply.arguments().value(0).toUInt();
    owned_ = answer == kPrimaryOwner || answer == kAlreadyOwner;
    return owned_;
}

void SingleCopy::take_up(const QDBusConnection& bus) {
    if (!owned_) return;
    // Registered objects belong to one connection, so the object is registered anew on this one,
    // and before the name is asked for, as in claim(). A later release() also goes to the new bus.
    bus_ = bus;
    bus_.registerObject(kCopyPath, this, QDBusConnection::ExportScriptableSlots);
    QDBusMessage ask = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("RequestName"));
    ask.setArguments({name_, kDoNotQueue});
    // The watcher is a child of this copy: if the copy goes first, the watcher goes with it and
    // the callback below does not run.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask, timeout_ms_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        // Deleting the watcher directly would destroy it in the middle of its own signal.
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (!owns(reply))
            log_line("[DBUS] The one-copy name " + name_.toStdString() + " could not be taken up again (" +
                     (reply.type() == QDBusMessage::ReplyMessage ? std::string("another copy holds it")
                                                                 : error_text(reply)) + ")");
    });
}

void SingleCopy::on_show_settings(ShowFn show) {
    show_ = std::move(show);
    // A request that came before the callback was set is delivered now, once: the flag and the
    // kept launch id are both cleared.
    if (pending_ && show_) {
        pending_ = false;
        show_(std::exchange(pending_launch_, {}));
    }
}

// Returning from the slot makes QtDBus send an empty reply, which the asking copy's claim() reads
// as Shown. That holds for a request that is only kept for later, too.
void SingleCopy::ShowSettings(const QString& launch) {
    if (show_) {
        show_(launch.toStdString());
        return;
    }
    // Several early requests become one; the launch id of the last one wins.
    pending_ = true;
    pending_launch_ = launch.toStdString();
}

void SingleCopy::on_run_action(std::function<bool(const std::string& name)> run) { run_ = std::move(run); }

void SingleCopy::RunAction(const QString& name) {
    // Unlike a show request, an early action is not kept: the caller gets an error and can tell
    // its user.
    if (!run_) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("Lumox is still starting"));
        return;
    }
    // The error reply takes the place of the automatic empty one, so hand_action_to_running_copy
    // reports success only when the callback returned true.
    if (!run_(name.toStdString()))
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no action named ") + name);
}

ActionHandOver hand_action_to_running_copy(const QDBusConnection& bus, std::string_view display,
                                           const QString& name, int call_timeout_ms) {
    if (!bus.isConnected()) return {false, "No session bus (" + bus.lastError().message().toStdString() + ")"};
    QDBusMessage ask =
        QDBusMessage::createMethodCall(copy_bus_name(display), kCopyPath, kCopyInterface, QStringLiteral("RunAction"));
    ask << name;
    const QDBusMessage answer = bus.call(ask, QDBus::Block, call_timeout_ms);
    if (answer.type() == QDBusMessage::ReplyMessage) return {true, {}};
    const QString error = answer.errorName();
    // These two errors mean that nobody owns the name. Any other, a timeout or an error sent by
    // RunAction included, is reported as a running copy that did not take the action.
    if (error == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return {false, "Lumox is not running on this display (" + std::string(display) + ")"};
    return {false, "The running Lumox did not take the action (" + error_text(answer) + ")"};
}

ActionHandOver hand_action_to_copy_on(std::string_view display, const QString& name, int call_timeout_ms) {
    return hand_action_to_running_copy(QDBusConnection::sessionBus(), display, name, call_timeout_ms);
}

std::shared_ptr<OneCopy> copy_on_session_bus(std::string display, QString launch, int call_timeout_ms) {
    // The link is made here, on the UI thread, before any backend asks for it.
    SessionBusLink& link = SessionBusLink::instance();
    auto copy = std::make_shared<SingleCopy>(link.connection(), std::move(display), call_timeout_ms, std::move(launch));
    // The link keeps this callback, so it holds the copy weakly: a shared_ptr here would keep the
    // copy alive, and its destructor would not let go of the name.
    link.on_return(copy.get(), [held = QPointer<SingleCopy>(copy.get())](const QDBusConnection& bus) {
        if (held) held->take_up(bus);
    });
    return copy;
}

void on_session_bus_return(QObject* context, std::function<void()> back) {
    SessionBusLink::instance().on_return(context, [back = std::move(back)](const QDBusConnection&) { back(); });
}

void SingleCopy::release() {
    // Makes a second call harmless: the destructor calls this again after an explicit release().
    if (!owned_) return;
    owned_ = false;
    (void)call_bus(bus_, QStringLiteral("ReleaseName"), {name_}, timeout_ms_);
    // The reverse of the order in claim(): the object stays reachable for as long as the name
    // leads to it.
    bus_.unregisterObject(kCopyPath);
}

}  // namespace lumox::platform
