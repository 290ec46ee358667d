/*
 * Polls the MPRIS players with blocking D-Bus calls, keeps a record of each from one poll to the
 * next and reports the one that choose_current_player picks. Commands go straight to the unique
 * bus name that current() returned as the session id. Between polls, wait_for_change() sleeps on a
 * condition variable that signals or wake() end. Two separate locks keep this apart: mutex_ for
 * the player records, change_mutex_ for the watch and its flags; the signal callback takes only
 * the latter, so it does not wait for a poll.
 */
#include "platform/linux/mpris_sessions.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QCoreApplication>
#include <QThread>
#include <QStringList>
#include <QVariantMap>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/linux/dbus_buses.h"
#include "platform/linux/mpris_change_watch.h"
#include "platform/linux/mpris_track.h"

namespace lumox::platform {
namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRootIface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayerIface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kPropsIface = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

MprisSessions::MprisSessions(QDBusConnection bus) : bus_(std::move(bus)) {}

MprisSessions::MprisSessions(std::function<QDBusConnection()> connect) : connect_(std::move(connect)) {}

QDBusConnection MprisSessions::bus() {
    // Asked each time: a bus that went away comes back as a new connection.
    if (connect_) return connect_();
    std::lock_guard lock(bus_mutex_);
    return *bus_;
}

bool MprisSessions::available() { return bus().isConnected(); }

// Answers from the cache when it can, otherwise asks the player. The lock is let go during the
// call, so a slow player does not hold up other users of players_.
MprisSessions::AppNames MprisSessions::app_for(const std::string& unique_name, const std::string& well_known) {
    {
        std::lock_guard lock(mutex_);
        auto it = players_.find(unique_name);
        if (it != players_.end() && it->second.app) return *it->second.app;
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromStdString(unique_name), kPath, kPropsIface,
                                                      QStringLiteral("GetAll"));
    msg << kRootIface;
    const QDBusMessage reply = bus().call(msg, QDBus::Block, call_timeout_ms);
    AppNames app;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        const QVariantMap root = mpris_map(reply.arguments().first());
        app.id = utf8_of(root.value(QStringLiteral("DesktopEntry")).toString());
        app.name = utf8_of(root.value(QStringLiteral("Identity")).toString());
    }
    // Reached both when the player has no desktop entry and when the call failed, so the id falls
    // back to the bus name while the display name may stay empty.
    if (app.id.empty()) {
        // No desktop entry: the name the player took on the bus, without the
        // ".instance<pid>" that players running more than once append.
        QString name = QString::fromStdString(well_known).mid(kPrefix.size());
        // For example, "org.mpris.MediaPlayer2.vlc.instance42" is first cut to "vlc.instance42";
        // the suffix is found at 3, which leaves "vlc". A match at 0 is not cut, since that would
        // leave nothing.
        const int instance = name.indexOf(QStringLiteral(".instance"));
        if (instance > 0) name.truncate(instance);
        app.id = utf8_of(name);
    }
    std::lock_guard lock(mutex_);
    // Looked up afresh, because a poll may have replaced players_ while the lock was free. If the
    // player is gone, the names are returned but not stored. A fallback is stored like a real
    // answer.
    auto it = players_.find(unique_name);
    if (it != players_.end()) it->second.app = app;
    return app;
}

std::optional<MediaSessionState> MprisSessions::current() {
    const QDBusConnection conn = bus();
    if (!conn.isConnected()) return std::nullopt;
    QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    const QDBusMessage names_reply = conn.call(list, QDBus::Block, call_timeout_ms);
    if (names_reply.type() != QDBusMessage::ReplyMessage || names_reply.arguments().isEmpty()) return std::nullopt;
    QStringList names = names_reply.arguments().first().toStringList();
    // Sorted so that a player owning several names is always recorded under the same one, the
    // first in order, whatever order the bus lists them in.
    names.sort();

    struct Seen {
        std::string unique_name, well_known;
        QVariantMap props;
    };
    std::vector<Seen> seen;
    for (const QString& name : names) {
        if (!name.startsWith(kPrefix)) continue;
        QDBusMessage msg = QDBusMessage::createMethodCall(name, kPath, kPropsIface, QStringLiteral("GetAll"));
        msg << kPlayerIface;
        const QDBusMessage reply = conn.call(msg, QDBus::Block, call_timeout_ms);
        // A player that fails or times out is skipped for this poll; the others are still read.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) continue;
        // The reply comes from the player's unique connection name: that is
        // the session's identity (one player may own several names).
        const std::string unique_name = utf8_of(reply.service());
        bool duplicate = false;
        for (const Seen& s : seen) duplicate = duplicate || s.unique_name == unique_name;
        if (duplicate || unique_name.empty()) continue;
        seen.push_back({unique_name, utf8_of(name), mpris_map(reply.arguments().first())});
    }

    std::vector<PlayerRecord> records;
    {
        std::lock_guard lock(mutex_);
        // Polls are numbered, and the records hold these numbers in place of clock times.
        ++poll_;
        std::map<std::string, Tracked> now;
        for (const Seen& s : seen) {
            const PlaybackStatus status = parse_playback_status(utf8_of(s.props.value(QStringLiteral("PlaybackStatus")).toString()));
            Tracked t;
            auto old = players_.find(s.unique_name);
            // A known player carries its history and cached names over. A new one gets the current
            // status in its record, so the comparison below finds no change for it.
            if (old != players_.end()) t = old->second;
            else t.record = {s.unique_name, status, poll_, 0, bus_name_serial(s.unique_name)};
            if (t.record.status != status) {
                t.record.status = status;
                t.record.status_since = poll_;
            }
            // Anything but Stopped counts as active, so a player that stops keeps the number of
            // the last poll in which it was not stopped.
            if (status != PlaybackStatus::Stopped) t.record.last_active = poll_;
            t.well_known = s.well_known;
            records.push_back(t.record);
            now.emplace(s.unique_name, std::move(t));
        }
        // Players that did not answer this time drop out here together with their history and
        // cached names; if they return, they start as new ones.
        players_ = std::move(now);
    }
    const auto chosen = choose_current_player(records);
    if (!chosen) return std::nullopt;
    // The chosen index fits both vectors because records received exactly one entry per element of
    // seen, in the same order.
    const Seen& player = seen[*chosen];

    MediaSessionState state;
    state.session.id = player.unique_name;
    // Must come after the block above has released mutex_: app_for() locks it too, and a
    // std::mutex cannot be locked twice by one thread.
    const AppNames app = app_for(player.unique_name, player.well_known);
    state.app_id = app.id;
    state.app_name = app.name;
    read_mpris_track(player.props, state);
    state.playing = records[*chosen].status == PlaybackStatus::Playing;
    return state;
}

// Waits for the reply up to the timeout but ignores it, so a player that refuses or has gone
// leaves no trace for the caller.
void MprisSessions::command(const MediaSessionId& session, const char* method) {
    if (session.id.empty()) return;
    QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromStdString(session.id), kPath, kPlayerIface,
                                                      QString::fromLatin1(method));
    bus().call(msg, QDBus::Block, call_timeout_ms);
}

void MprisSessions::play_pause(const MediaSessionId& session) { command(session, "PlayPause"); }
void MprisSessions::next(const MediaSessionId& session) { command(session, "Next"); }
void MprisSessions::previous(const MediaSessionId& session) { command(session, "Previous"); }

void MprisSessions::seek_by(const MediaSessionId& session, double offset_seconds) {
    if (session.id.empty() || !std::isfinite(offset_seconds)) return;
    // Seek is relative: the player clamps a request before the start to 0
    // and treats one past the end as the end of the track.
    const double us = offset_seconds * 1'000'000.0;
    const double lo = static_cast<double>(std::numeric_limits<qlonglong>::min());
    // The largest qlonglong has no exact double and rounds up to 2^63, which would overflow in the
    // cast; hence the comparison with >= before converting. An offset of -5.5 seconds is well
    // inside and becomes -5500000.
    const double hi = static_cast<double>(std::numeric_limits<qlonglong>::max());
    const qlonglong offset = us <= lo ? std::numeric_limits<qlonglong>::min()
                           : us >= hi ? std::numeric_limits<qlonglong>::max()
                                      : static_cast<qlonglong>(std::llround(us));
    QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromStdString(session.id), kPath, kPlayerIface,
                                                      QStringLiteral("Seek"));
    msg << offset;
    bus().call(msg, QDBus::Block, call_timeout_ms);
}

MprisSessions::~MprisSessions() {
    std::lock_guard lock(change_mutex_);
    if (!watch_) return;
    // A QObject may be deleted directly only on the thread it lives on; from elsewhere its own
    // event loop has to do it.
    if (watch_->thread() == QThread::currentThread()) delete watch_;
    else watch_->deleteLater();
}

// The flag is set under the lock so that a waiter cannot test it, miss the change and then fall
// asleep after the notification.
void MprisSessions::note_change() {
    {
        std::lock_guard lock(change_mutex_);
        changed_ = true;
    }
    change_.notify_all();
}

void MprisSessions::wake() {
    {
        std::lock_guard lock(change_mutex_);
        woken_ = true;
    }
    change_.notify_all();
}

bool MprisSessions::watch_changes() {
    QDBusConnection conn = bus();
    {
        // Once per connection: a bus that came back is watched anew.
        std::lock_guard lock(change_mutex_);
        // The outcome is remembered per connection name, a failure included: until the name
        // changes, later calls return the same answer without subscribing again.
        if (watch_tried_ && watched_bus_ == conn.name()) return watch_ != nullptr;
        watch_tried_ = true;
        watched_bus_ = conn.name();
        if (watch_) watch_->deleteLater();
        watch_ = nullptr;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !conn.isConnected()) return false;
    auto* watch = new MprisChangeWatch([this] { note_change(); });
    // Moved before subscribing, so that the slots run on the application's thread, whose event
    // loop delivers them, and not on the polling thread.
    watch->moveToThread(app->thread());
    if (!watch->subscribe(conn)) {
        watch->deleteLater();
        return false;
    }
    std::lock_guard lock(change_mutex_);
    watch_ = watch;
    return true;
}

// A change that arrives between two waits stays in changed_ and ends the next wait at once;
// several changes merge into one. A wake() alone ends the wait too, but returns false, as a
// timeout does.
bool MprisSessions::wait_for_change(std::chrono::milliseconds longest) {
    if (!watch_changes()) return MediaSessions::wait_for_change(longest);
    std::unique_lock lock(change_mutex_);
    change_.wait_for(lock, longest, [this] { return changed_ || woken_; });
    const bool changed = changed_;
    changed_ = false;
    woken_ = false;
    return changed;
}

std::shared_ptr<MediaSessions> linux_media_sessions() {
    return std::make_shared<MprisSessions>(std::function<QDBusConnection()>([] { return session_bus({}); }));
}

}  // namespace lumox::platform
