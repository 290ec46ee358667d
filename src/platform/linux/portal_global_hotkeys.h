#pragma once
// Global hotkeys through the desktop portal (org.freedesktop.portal.
// GlobalShortcuts), for Wayland sessions: there an X11 key grab sees keys only
// while an X11 window has focus. The portal binds the shortcuts to a session
// of ours, the desktop may let the user confirm or change their keys, and it
// signals each activation. Nothing waits for the portal: calls are sent, and
// their answers and the Activated signal arrive on the UI thread.
//
// A changed set of shortcuts is bound in a new session (the old one is
// closed), as a session takes its shortcuts once. Lumox first names its
// desktop entry to the portal's registry where it has one. Where the portal
// or its GlobalShortcuts interface is missing, refuses a session, binds fewer
// shortcuts than asked or gives no answer within 10 s, the X11 backend takes
// over for the rest of the run, with one log line that names the answer; the
// X11 backend also answers the key codes of the recorder's X11 key events.
// A call that fails because the session bus went away is no answer of the
// portal: the shortcuts are bound again through the portal on the bus that
// comes back (take_up).
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/global_hotkeys.h"

namespace lumox::platform {

// The trigger the portal is asked for, in the form of the freedesktop
// shortcuts convention ("CTRL+SHIFT+s", "ALT+space", "LOGO+F1"); none for a
// key outside the shortcut texts.
std::optional<std::string> portal_trigger(KeyChord chord);

class PortalGlobalHotkeys : public QObject, public GlobalHotkeys {
    Q_OBJECT

public:
    // answer_within_ms: how long each request may go unanswered.
    PortalGlobalHotkeys(QDBusConnection bus, std::shared_ptr<GlobalHotkeys> x11, int answer_within_ms = 10'000);
    ~PortalGlobalHotkeys() override;

    void set_on_pressed(PressedFn on_pressed) override;
    // Asks the portal to bind the grabs (an earlier grab keeps a combination
    // that a later one repeats) and answers their ids: what the desktop binds
    // is its own choice, and its answer comes later.
    std::vector<int> replace_all(const std::vector<HotkeyGrab>& grabs) override;
    // Closes the portal session: the desktop lets go of its shortcuts.
    void release_all() override;
    std::optional<std::uint32_t> unshifted_key(std::uint32_t native_code) override;

    // The session bus came back as a new connection: its portal knows no
    // session of this run, so the shortcuts are bound again in a new one
    // (where the X11 grabs hold them for the rest of the run, they stay).
    void take_up(const QDBusConnection& bus);

    // Whether the X11 backend has taken over.
    bool on_x11() const { return on_x11_; }

private slots:
    void on_activated(const QDBusMessage& signal);

private:
    enum class Registry { Unasked, Asking, Answered };
    void open_session();
    void register_app();
    void bind(const QString& session);
    void close_session();
    void send_close(const QString& session);
    void fall_back(const std::string& why);
    void listen(bool on);
    // A failed call's cause is the bus being away (not the portal's answer).
    bool bus_away() const { return !bus_.isConnected(); }

    QDBusConnection bus_;
    std::shared_ptr<GlobalHotkeys> x11_;
    PressedFn on_pressed_;
    std::vector<HotkeyGrab> wanted_;
    QString session_;     // the bound session's handle, or empty
    unsigned round_ = 0;  // answers of an earlier round are stale
    unsigned buses_ = 0;  // session buses taken up: the old bus's answers are stale
    Registry registry_ = Registry::Unasked;
    int answer_within_ms_;
    bool on_x11_ = false;
};

}  // namespace lumox::platform
