#include "platform/linux/portal_global_hotkeys.h"

#include <xkbcommon/xkbcommon.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <algorithm>
#include <mutex>

#include "platform/linux/portal_call.h"
#include "platform/linux/x11_keys.h"
#include "util/log.h"

namespace lumox::platform {

// One entry of BindShortcuts' a(sa{sv}): the shortcut's name and its
// description and preferred trigger.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

}  // namespace lumox::platform

Q_DECLARE_METATYPE(lumox::platform::PortalShortcut)

namespace lumox::platform {

QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut) {
    out.beginStructure();
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

namespace {

const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The installed desktop entry (lumox.desktop), the application id a portal knows Lumox by.
const QString kDesktopEntryId = QStringLiteral("lumox");


void register_shortcut_types() {
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
    });
}

// The portal's name of a grab: its lasting name, else its id.
QString shortcut_name(const HotkeyGrab& grab) {
    return grab.name.empty() ? QStringLiteral("hotkey_%1").arg(grab.id)
                             : QString::fromUtf8(grab.name.data(), static_cast<qsizetype>(grab.name.size()));
}

// A session handle as the portal gives it: an object path, or its text.
QString handle_text(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>() && value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

std::optional<std::string> portal_trigger(KeyChord chord) {
    const auto keysym = keysym_for_key(chord.key);
    if (!keysym) return std::nullopt;
    char name[64];
    if (xkb_keysym_get_name(*keysym, name, sizeof name) <= 0) return std::nullopt;
    std::string trigger;
    if (chord.modifiers & kModControl) trigger += "CTRL+";
    if (chord.modifiers & kModAlt) trigger += "ALT+";
    if (chord.modifiers & kModShift) trigger += "SHIFT+";
    if (chord.modifiers & kModWin) trigger += "LOGO+";
    return trigger + name;
}

PortalGlobalHotkeys::PortalGlobalHotkeys(QDBusConnection bus, std::shared_ptr<GlobalHotkeys> x11,
                                         int answer_within_ms)
    : bus_(std::move(bus)), x11_(std::move(x11)), answer_within_ms_(answer_within_ms) {
    register_shortcut_types();
    listen(true);
}

void PortalGlobalHotkeys::listen(bool on) {
    const QString signal = QStringLiteral("Activated");
    const char* slot = SLOT(on_activated(QDBusMessage));
    if (on) bus_.connect(kPortalService, kPortalObject, kShortcutsInterface, signal, this, slot);
    else bus_.disconnect(kPortalService, kPortalObject, kShortcutsInterface, signal, this, slot);
}

void PortalGlobalHotkeys::take_up(const QDBusConnection& bus) {
    listen(false);
    bus_ = bus;
    listen(true);
    ++buses_;
    if (on_x11_) return;
    // The old session and the registry's answer went with the old bus;
    // answers still due from it are stale.
    ++round_;
    session_.clear();
    registry_ = Registry::Unasked;
    if (!wanted_.empty()) open_session();
}

PortalGlobalHotkeys::~PortalGlobalHotkeys() { close_session(); }

void PortalGlobalHotkeys::set_on_pressed(PressedFn on_pressed) {
    on_pressed_ = on_pressed;
    if (x11_) x11_->set_on_pressed(std::move(on_pressed));
}

std::vector<int> PortalGlobalHotkeys::replace_all(const std::vector<HotkeyGrab>& grabs) {
    if (on_x11_) return x11_ ? x11_->replace_all(grabs) : std::vector<int>{};
    wanted_ = first_of_each_chord(grabs, [](KeyChord chord) { return portal_trigger(chord).has_value(); });
    close_session();
    if (!wanted_.empty()) open_session();
    return ids_of(wanted_);
}

void PortalGlobalHotkeys::release_all() {
    if (on_x11_) {
        if (x11_) x11_->release_all();
        return;
    }
    wanted_.clear();
    close_session();
}

std::optional<std::uint32_t> PortalGlobalHotkeys::unshifted_key(std::uint32_t native_code) {
    return x11_ ? x11_->unshifted_key(native_code) : std::nullopt;
}

void PortalGlobalHotkeys::open_session() {
    if (registry_ == Registry::Unasked) {
        register_app();
        return;
    }
    if (registry_ == Registry::Asking) return;  // opened once the registry answers
    const unsigned round = ++round_;
    const QString token = QStringLiteral("lumox_shortcuts_%1").arg(round);
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("session_handle_token"), QStringLiteral("lumox_session_%1").arg(round));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalObject, kShortcutsInterface, QStringLiteral("CreateSession"));
    call << options;
    PortalCall::send(
        bus_, call, token,
        [this, round](uint response, const QVariantMap& results) {
            const QString session = handle_text(results.value(QStringLiteral("session_handle")));
            if (round != round_) {
                // Replaced or released while it was being made.
                if (response == 0 && !session.isEmpty()) send_close(session);
                return;
            }
            if (response != 0 || session.isEmpty()) {
                fall_back("The desktop portal refused a shortcuts session (answer " + std::to_string(response) + ")");
                return;
            }
            session_ = session;
            bind(session);
        },
        [this, round](const QDBusError& error) {
            if (round != round_ || bus_away()) return;  // bound again when the bus is back
            if (portal_missing(error))
                fall_back("No GlobalShortcuts desktop portal (" + error.name().toStdString() + ")");
            else
                fall_back("The desktop portal's shortcuts session failed (" + error.message().toStdString() + ")");
        },
        this, answer_within_ms_);
}

void PortalGlobalHotkeys::register_app() {
    // A program outside a sandbox has no application id for the portal
    // unless it names its desktop entry first; portals before 1.19 lack the
    // registry, and go on without one.
    registry_ = Registry::Asking;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalObject,
                                                       QStringLiteral("org.freedesktop.host.portal.Registry"),
                                                       QStringLiteral("Register"));
    call << kDesktopEntryId << QVariantMap();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, answer_within_ms_), this);
    const unsigned buses = buses_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, buses](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (buses != buses_) return;  // the old bus's answer: the new one is asked
        if (bus_away()) {
            registry_ = Registry::Unasked;  // asked again when the bus is back
            return;
        }
        registry_ = Registry::Answered;
        if (!on_x11_ && !wanted_.empty()) open_session();
    });
}

void PortalGlobalHotkeys::bind(const QString& session) {
    const unsigned round = round_;
    const QString token = QStringLiteral("lumox_bind_%1").arg(round);
    QList<PortalShortcut> shortcuts;
    for (const HotkeyGrab& grab : wanted_) {
        QVariantMap properties;
        properties.insert(QStringLiteral("description"),
                          QString::fromUtf8(grab.description.data(), static_cast<qsizetype>(grab.description.size())));
        properties.insert(QStringLiteral("preferred_trigger"), QString::fromStdString(*portal_trigger(grab.chord)));
        shortcuts.push_back({shortcut_name(grab), properties});
    }
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalObject, kShortcutsInterface, QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(shortcuts) << QString() << options;
    const std::size_t asked = wanted_.size();
    PortalCall::send(
        bus_, call, token,
        [this, round, asked](uint response, const QVariantMap& results) {
            if (round != round_) return;
            if (response != 0) {
                fall_back("The desktop portal did not bind the shortcuts (answer " + std::to_string(response) + ")");
                return;
            }
            const auto bound = qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
            const std::string said = "The desktop portal bound " + std::to_string(bound.size()) + " of " +
                                     std::to_string(asked) + " shortcuts";
            // A portal that binds fewer than asked (one without an
            // application id binds none) leaves keys that would never fire.
            if (static_cast<std::size_t>(bound.size()) < asked) fall_back(said);
            else log_line("[HOTKEY] " + said);
        },
        [this, round](const QDBusError& error) {
            if (round != round_ || bus_away()) return;  // bound again when the bus is back
            fall_back("The desktop portal did not bind the shortcuts (" + error.message().toStdString() + ")");
        },
        this, answer_within_ms_);
}

void PortalGlobalHotkeys::close_session() {
    ++round_;
    if (session_.isEmpty()) return;
    send_close(session_);
    session_.clear();
}

void PortalGlobalHotkeys::send_close(const QString& session) {
    // Sent without waiting; the bus keeps it ahead of every later call.
    const QDBusMessage close = QDBusMessage::createMethodCall(
        kPortalService, session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close"));
    (void)bus_.send(close);
}

void PortalGlobalHotkeys::fall_back(const std::string& why) {
    on_x11_ = true;
    ++round_;
    if (!session_.isEmpty()) send_close(session_);
    session_.clear();
    if (x11_) (void)x11_->replace_all(wanted_);
    // Said once the keys are held, so that whoever reads it finds them so.
    log_line("[HOTKEY] " + why + ": using X11 key grabs, which see keys only while an X11 window has focus");
}

void PortalGlobalHotkeys::on_activated(const QDBusMessage& signal) {
    // (session handle, shortcut id, timestamp, options)
    const QList<QVariant> args = signal.arguments();
    const QString session = handle_text(args.value(0));
    const QString shortcut = args.value(1).toString();
    if (on_x11_ || session_.isEmpty() || session != session_) return;
    for (const HotkeyGrab& grab : wanted_)
        if (shortcut_name(grab) == shortcut) {
            if (on_pressed_) on_pressed_(grab.id);
            return;
        }
}

}  // namespace lumox::platform
