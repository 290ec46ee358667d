#pragma once
// Media sessions on Linux: the MPRIS players (org.mpris.MediaPlayer2.*) on the
// session bus. Every D-Bus call gives up after about a second, so a hung
// player costs one second and never blocks a poll or a button for good.
#include <QDBusConnection>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <mutex>
#include <string>

#include "platform/media_session_choice.h"
#include "platform/media_sessions.h"

namespace lumox::platform {

class MprisSessions : public MediaSessions {
public:
    explicit MprisSessions(QDBusConnection bus);
    // Connects on first use, so the program may build its platform before
    // the application object (which the bus connection needs) exists.
    explicit MprisSessions(std::function<QDBusConnection()> connect);
    bool available() override;
    // Lists the players, follows their playback states from poll to poll and
    // returns the one media_session_choice.h picks.
    std::optional<MediaSessionState> current() override;
    void play_pause(const MediaSessionId& session) override;
    void next(const MediaSessionId& session) override;
    void previous(const MediaSessionId& session) override;
    void seek_by(const MediaSessionId& session, double offset_seconds) override;
    // Follows the players through the bus's signals: a player that comes,
    // goes, changes its properties or seeks ends the wait. Without an
    // application object to receive them it polls as the base does.
    bool wait_for_change(std::chrono::milliseconds longest) override;
    void wake() override;
    ~MprisSessions() override;

    static constexpr int call_timeout_ms = 1000;

private:
    struct AppNames {
        std::string id, name;
    };
    struct Tracked {
        PlayerRecord record;
        std::string well_known;  // org.mpris.MediaPlayer2.<name>
        std::optional<AppNames> app;  // read once per player
    };
    void command(const MediaSessionId& session, const char* method);
    AppNames app_for(const std::string& unique_name, const std::string& well_known);

    QDBusConnection bus();
    // Subscribes once; false when signals cannot be received.
    bool watch_changes();
    void note_change();

    std::function<QDBusConnection()> connect_;
    std::mutex bus_mutex_;
    std::optional<QDBusConnection> bus_;
    std::mutex mutex_;  // guards poll_ and players_; never held across a call
    std::uint64_t poll_ = 0;
    std::map<std::string, Tracked> players_;  // by unique name

    std::mutex change_mutex_;  // guards what follows
    std::condition_variable change_;
    bool changed_ = false;
    bool woken_ = false;
    bool watch_tried_ = false;
    QString watched_bus_;  // the connection watch_ listens on
    QObject* watch_ = nullptr;  // lives on the application's thread
};

// The session bus connection for the program.
std::shared_ptr<MediaSessions> linux_media_sessions();

}  // namespace lumox::platform
