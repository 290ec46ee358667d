#pragma once
// Global hotkeys through the desktop portal (org.freedesktop.portal.
// GlobalShortcuts), for Wayland sessions: there an X11 key grab sees keys only
// while an X11 window has focus. The portal binds the shortcuts to a session
// of ours, the desktop may let the user confirm or change their keys, and it
// signals each activation. Nothing waits for the portal: calls are sent, and
// their answers and the Activated signal arrive on the UI thread.
//
// A changed set of shortcuts is bound in a new session (the old one is
// closed), as a session takes its shortcuts once. Where the portal or its
// GlobalShortcuts interface is missing, the X11 backend takes over for the
// rest of the run, with one log line; the X11 backend also answers the key
// codes of the recorder's X11 key events.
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
    PortalGlobalHotkeys(QDBusConnection bus, std::shared_ptr<GlobalHotkeys> x11);
    ~PortalGlobalHotkeys() override;

    void set_on_pressed(PressedFn on_pressed) override;
    // Asks the portal to bind the grabs (an earlier grab keeps a combination
    // that a later one repeats) and answers their ids: what the desktop binds
    // is its own choice, and its answer comes later.
    std::vector<int> replace_all(const std::vector<HotkeyGrab>& grabs) override;
    // Closes the portal session: the desktop lets go of its shortcuts.
    void release_all() override;
    std::optional<std::uint32_t> unshifted_key(std::uint32_t native_code) override;

    // Whether the X11 backend has taken over.
    bool on_x11() const { return on_x11_; }

private slots:
    void on_activated(const QDBusMessage& signal);

private:
    void open_session();
    void bind(const QString& session);
    void close_session();
    void send_close(const QString& session);
    void fall_back(const std::string& why);

    QDBusConnection bus_;
    std::shared_ptr<GlobalHotkeys> x11_;
    PressedFn on_pressed_;
    std::vector<HotkeyGrab> wanted_;
    QString session_;     // the bound session's handle, or empty
    unsigned round_ = 0;  // answers of an earlier round are stale
    bool on_x11_ = false;
};

}  // namespace lumox::platform
