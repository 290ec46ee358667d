/*
 * Registers the wanted shortcuts with KDE's global shortcut service through asynchronous D-Bus
 * calls and passes them to the next backend when that service is absent or fails. replace_all
 * stores the set in wanted_; the first set triggers a lookup of the service, whose answer leads to
 * register_wanted or hand_over. Two counters sort out late replies: round_ changes with each new
 * set or release, buses_ with each new connection. Once on_next_ is set, new sets go straight to
 * the next backend. Key presses come back as a signal that is matched by action name.
 */
#include "platform/linux/kde_global_hotkeys.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeySequence>
#include <algorithm>
#include <array>
#include <utility>

#include "util/log.h"

namespace lumox::platform {
namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString kComponent = QStringLiteral("lumox");
const QString kComponentName = QStringLiteral("Lumox");

// setShortcut's flags: make the action active, and take the keys given
// rather than what the service stored (Lumox's settings hold the keys).
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

// The calls are asynchronous, so this limits how long a reply is awaited and does not block the
// thread.
constexpr int kCallTimeoutMs = 5000;

// Keys other than letters, digits and F keys, by the shortcut texts' numbers.
constexpr std::array<std::pair<std::uint32_t, int>, 26> kQtKeys{{
    {0x08, Qt::Key_Backspace},  {0x09, Qt::Key_Tab},         {0x0D, Qt::Key_Return},
    {0x1B, Qt::Key_Escape},     {0x20, Qt::Key_Space},       {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},   {0x23, Qt::Key_End},         {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left},       {0x26, Qt::Key_Up},          {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},       {0x2D, Qt::Key_Insert},      {0x2E, Qt::Key_Delete},
    {0xBA, Qt::Key_Semicolon},  {0xBB, Qt::Key_Equal},       {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus},      {0xBE, Qt::Key_Period},      {0xBF, Qt::Key_Slash},
    {0xC0, Qt::Key_QuoteLeft},  {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash},
    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
}};

QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The portable form is the untranslated one, such as "Ctrl+Shift+A", which keeps the log
// independent of the language.
QString key_text(int code) { return QKeySequence(code).toString(QKeySequence::PortableText); }

// The message is sent before this returns. Callers that need no answer delete the watcher right
// away, which does not take the call back; the others connect to finished and delete it there. Any
// watcher still alive goes with its owner.
QDBusPendingCallWatcher* call_service(const QDBusConnection& bus, const QString& method, const QList<QVariant>& args,
                                      QObject* owner) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(args);
    return new QDBusPendingCallWatcher(bus.asyncCall(message, kCallTimeoutMs), owner);
}

}  // namespace

// Builds Qt's combined code, the key with modifier bits on top. Ctrl with 0x74 gives Key_F1 + 4,
// which is Key_F5, joined with ControlModifier. A key without a Qt counterpart yields nothing, and
// replace_all uses that to filter the set.
std::optional<int> kde_key_code(KeyChord chord) {
    int key = 0;
    if ((chord.key >= 0x41 && chord.key <= 0x5A) || (chord.key >= 0x30 && chord.key <= 0x39))
        key = static_cast<int>(chord.key);  // Qt's letters and digits are their ASCII codes
    else if (chord.key >= 0x70 && chord.key <= 0x87)
        key = Qt::Key_F1 + static_cast<int>(chord.key - 0x70);
    // The table shares no code with the ranges above, so this cannot overwrite a key already
    // found.
    for (const auto& [k, qt] : kQtKeys)
        if (k == chord.key) key = qt;
    if (!key) return std::nullopt;
    if (chord.modifiers & kModShift) key |= Qt::ShiftModifier;
    if (chord.modifiers & kModControl) key |= Qt::ControlModifier;
    if (chord.modifiers & kModAlt) key |= Qt::AltModifier;
    if (chord.modifiers & kModWin) key |= Qt::MetaModifier;
    return key;
}

KdeGlobalHotkeys::KdeGlobalHotkeys(QDBusConnection bus, std::shared_ptr<GlobalHotkeys> next)
    : bus_(std::move(bus)), next_(std::move(next)) {
    // Listening starts before anything is registered, so no press is missed between a registration
    // and its reply.
    listen(true);
}

void KdeGlobalHotkeys::listen(bool on) {
    // Every component object of the service: ours is named in the signal.
    const QString signal = QStringLiteral("globalShortcutPressed");
    // The slot is looked up by this text at run time, so its signature here must match the
    // declaration.
    const char* slot = SLOT(on_pressed_signal(QString, QString, qlonglong));
    if (on) bus_.connect(kService, QString(), kComponentInterface, signal, this, slot);
    else bus_.disconnect(kService, QString(), kComponentInterface, signal, this, slot);
}

void KdeGlobalHotkeys::take_up(const QDBusConnection& bus) {
    // Must come before bus_ is replaced: the disconnect has to reach the connection on which the
    // signal was connected.
    listen(false);
    bus_ = bus;
    listen(true);
    // Makes a pending service lookup on the old connection ignore its answer.
    ++buses_;
    if (on_next_) return;
    // Answers still due from the old bus are stale; what it held went with it.
    ++round_;
    registered_.clear();
    service_ = Service::Unknown;
    // With nothing wanted, the lookup waits for the next replace_all, which finds the state
    // Unknown.
    if (!wanted_.empty()) ask_for_service();
}

KdeGlobalHotkeys::~KdeGlobalHotkeys() {
    if (!on_next_) release_registered();
}

void KdeGlobalHotkeys::set_on_pressed(PressedFn on_pressed) {
    on_pressed_ = on_pressed;
    // The next backend gets the callback from the start, so hand_over has only the shortcuts to
    // pass on.
    if (next_) next_->set_on_pressed(std::move(on_pressed));
}

std::vector<int> KdeGlobalHotkeys::replace_all(const std::vector<HotkeyGrab>& grabs) {
    if (on_next_) return next_ ? next_->replace_all(grabs) : std::vector<int>{};
    // Chords without a Qt code are dropped here, and register_wanted depends on that when it
    // dereferences the code.
    wanted_ = first_of_each_chord(grabs, [](KeyChord chord) { return kde_key_code(chord).has_value(); });
    ++round_;
    // While a lookup is under way neither branch runs. Its answer registers whatever wanted_ holds
    // by then, so several quick changes lead to one registration.
    if (service_ == Service::Here) register_wanted();
    else if (service_ == Service::Unknown) ask_for_service();
    // Returned before the service has replied, so an id in this list does not mean that the key
    // was granted. Refusals show up in the log only.
    return ids_of(wanted_);
}

void KdeGlobalHotkeys::release_all() {
    if (on_next_) {
        if (next_) next_->release_all();
        return;
    }
    // Replies still due for the released set must no longer write to the log or cause a handover.
    ++round_;
    // Also makes a press that is already on its way match nothing.
    wanted_.clear();
    release_registered();
}

std::optional<std::uint32_t> KdeGlobalHotkeys::unshifted_key(std::uint32_t native_code) {
    return next_ ? next_->unshifted_key(native_code) : std::nullopt;
}

// The four texts are the component, the action, the component's display name and the action's
// description. The second one identifies the action within Lumox; a grab without a name and with
// id 3 becomes "hotkey_3".
QStringList KdeGlobalHotkeys::action_id(const HotkeyGrab& grab) const {
    const QString name = grab.name.empty() ? QStringLiteral("hotkey_%1").arg(grab.id) : text_of(grab.name);
    return {kComponent, name, kComponentName, text_of(grab.description)};
}

void KdeGlobalHotkeys::ask_for_service() {
    // Looked up, not started: only a running service grabs keys for the session.
    service_ = Service::Asking;
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("NameHasOwner"));
    ask << kService;
    // Copied into the callback, so that it can tell whether take_up has switched connections since
    // the question was sent.
    const unsigned buses = buses_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, buses](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (buses != buses_) return;  // the old bus's answer: the new one is asked
        const QDBusPendingReply<bool> reply = *w;
        if (reply.isError() && !bus_.isConnected()) {
            // The bus went away: asked again when it is back.
            service_ = Service::Unknown;
            return;
        }
        if (!reply.isError() && reply.value()) {
            service_ = Service::Here;
            register_wanted();
            return;
        }
        // Reached when the service has no owner on the bus or the question failed on a live
        // connection. Either way the change to the next backend is made at once, without another
        // try.
        hand_over(reply.isError() ? "The session bus did not say whether KDE's global shortcut service runs (" +
                                        reply.error().message().toStdString() + ")"
                                  : "No KDE global shortcut service (org.kde.kglobalaccel) on the session bus");
    });
}

void KdeGlobalHotkeys::register_wanted() {
    const unsigned round = round_;
    // Actions of an earlier set that this one drops leave KDE's list.
    for (const QStringList& id : registered_) {
        // Compared by action name alone: an action whose key or description changed stays
        // registered and is simply set again below.
        const bool kept = std::any_of(wanted_.begin(), wanted_.end(),
                                      [&](const HotkeyGrab& g) { return action_id(g).value(1) == id.value(1); });
        if (!kept) call_service(bus_, QStringLiteral("unRegister"), {id}, this)->deleteLater();
    }
    registered_.clear();
    if (wanted_.empty()) return;

    struct Tally {
        std::size_t waiting = 0;
        std::size_t bound = 0;
        std::vector<int> refused;  // keys the service left to another action
        std::string error;
    };
    // Shared by the reply callbacks, which run after this method has returned.
    auto tally = std::make_shared<Tally>();
    tally->waiting = wanted_.size();
    // Kept apart from waiting, which counts down to zero, and from wanted_, which may have changed
    // by the time the log line is made.
    const std::size_t asked = wanted_.size();
    for (const HotkeyGrab& grab : wanted_) {
        const QStringList id = action_id(grab);
        const int key = *kde_key_code(grab.chord);
        // Noted before any reply, so that a release in the meantime also covers calls still in
        // flight.
        registered_.push_back(id);
        // One connection's calls reach the service in order: the action
        // exists by the time its keys are set.
        call_service(bus_, QStringLiteral("doRegister"), {id}, this)->deleteLater();
        auto* set = call_service(bus_, QStringLiteral("setShortcut"),
                         {id, QVariant::fromValue(QList<int>{key}), kSetPresent | kNoAutoloading}, this);
        connect(set, &QDBusPendingCallWatcher::finished, this, [this, round, tally, key, asked](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QList<int>> reply = *w;
            // The reply lists the keys the action really has. If the requested one is not among
            // them, another action kept it: that is a refusal, not an error.
            if (reply.isError()) tally->error = reply.error().message().toStdString();
            else if (reply.value().contains(key)) ++tally->bound;
            else tally->refused.push_back(key);
            // Each reply is tallied, but only the last one goes on: with three shortcuts, waiting
            // runs 2, 1, 0. If a newer set or a release has changed round_, even the last one
            // stops here.
            if (--tally->waiting > 0 || round != round_) return;
            // The bus went away: the service on the bus that comes back is given them.
            if (!tally->error.empty() && !bus_.isConnected()) return;
            if (!tally->error.empty()) {
                // A single failed call moves the whole set, so the shortcuts are not split between
                // two backends.
                hand_over("KDE's global shortcut service failed (" + tally->error + ")");
                return;
            }
            const std::string said = "[HOTKEY] KDE's global shortcut service holds " + std::to_string(tally->bound) +
                                     " of " + std::to_string(asked) + " shortcuts for Lumox";
            if (tally->refused.empty()) {
                log_line(said);
                return;
            }
            // Who holds each refused key, asked before the line is said.
            auto holders = std::make_shared<std::vector<std::string>>();
            auto left = std::make_shared<std::size_t>(tally->refused.size());
            for (const int refused : tally->refused) {
                auto* who = call_service(bus_, QStringLiteral("action"), {refused}, this);
                connect(who, &QDBusPendingCallWatcher::finished, this,
                        [this, round, refused, holders, left, said](QDBusPendingCallWatcher* w2) {
                            w2->deleteLater();
                            const QDBusPendingReply<QStringList> holder = *w2;
                            std::string text = key_text(refused).toStdString() + " is held by ";
                            const QStringList h = holder.isError() ? QStringList{} : holder.value();
                            // The reply has the same layout as action_id. The readable names at 3
                            // and 2 are preferred, and the internal ones at 1 and 0 fill in when
                            // those are empty.
                            if (h.size() >= 4)
                                text += "“" + (h[3].isEmpty() ? h[1] : h[3]).toStdString() + "” of " +
                                        (h[2].isEmpty() ? h[0] : h[2]).toStdString();
                            else
                                text += "another program";
                            holders->push_back(text);
                            // The last answer writes one line for all refused keys, in the order
                            // in which the answers came in.
                            if (--*left > 0 || round != round_) return;
                            std::string line = said;
                            for (const std::string& held : *holders) line += "; " + held;
                            log_line(line);
                        });
            }
        });
    }
}

// Unlike unRegister, which register_wanted uses for dropped actions, setInactive leaves the action
// known to the service. A second call sends nothing, as the list is empty by then.
void KdeGlobalHotkeys::release_registered() {
    for (const QStringList& id : registered_) call_service(bus_, QStringLiteral("setInactive"), {id}, this)->deleteLater();
    // Inactive actions are made active again by the next registration.
    registered_.clear();
}

void KdeGlobalHotkeys::hand_over(const std::string& why) {
    on_next_ = true;
    registered_.clear();
    log_line("[HOTKEY] " + why + ": asking the GlobalShortcuts desktop portal");
    // wanted_ is passed as replace_all left it, so chords that Qt cannot express are missing here
    // too. Without a next backend only the log line remains.
    if (next_) (void)next_->replace_all(wanted_);
}

void KdeGlobalHotkeys::on_pressed_signal(const QString& component, const QString& action, qlonglong) {
    // The signal arrives for the components of other programs as well, and their action names
    // could equal ours.
    if (on_next_ || component != kComponent) return;
    for (const HotkeyGrab& grab : wanted_)
        if (action_id(grab).value(1) == action) {
            if (on_pressed_) on_pressed_(grab.id);
            // Leaving right after the callback matters: it may call replace_all, which replaces
            // wanted_ and would invalidate this loop.
            return;
        }
}

}  // namespace lumox::platform
