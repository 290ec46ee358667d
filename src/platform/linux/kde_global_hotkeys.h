#pragma once
// Global hotkeys through KDE's global shortcut service (org.kde.kglobalaccel
// on the session bus: KWin holds it in a Plasma session), for Wayland
// sessions of Plasma. The shortcuts are registered as the actions of a
// component "lumox", so they show in KDE's Shortcuts settings under Lumox,
// with the keys of Lumox's settings; the service grabs them and signals each
// press. A key that another action holds is left to it and named in the line.
//
// Where the service is not on the bus (it is looked up without starting it:
// a service started outside Plasma could grab nothing on Wayland) or a call
// to it fails, the next way (the desktop portal) takes over for the rest of
// the run. Nothing waits: each call has a time limit and answers on the UI
// thread. A call that fails because the session bus went away is no answer
// of the service: when the bus is back (take_up), the service on it is asked
// again and given the shortcuts.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/global_hotkeys.h"

namespace lumox::platform {

// The key code KDE's service takes for a combination (Qt's key with its
// modifier bits); none for a key outside the shortcut texts.
std::optional<int> kde_key_code(KeyChord chord);

class KdeGlobalHotkeys : public QObject, public GlobalHotkeys {
    Q_OBJECT

public:
    KdeGlobalHotkeys(QDBusConnection bus, std::shared_ptr<GlobalHotkeys> next);
    ~KdeGlobalHotkeys() override;

    void set_on_pressed(PressedFn on_pressed) override;
    // Registers the grabs (an earlier grab keeps a combination that a later
    // one repeats) and answers their ids; the service's answer comes later.
    std::vector<int> replace_all(const std::vector<HotkeyGrab>& grabs) override;
    // Makes every action inactive: the service lets go of their keys.
    void release_all() override;
    std::optional<std::uint32_t> unshifted_key(std::uint32_t native_code) override;

    // The session bus came back as a new connection: the service on it knows
    // nothing of this run, so it is looked up again and given the shortcuts
    // (where the next way holds them, that way takes up the bus itself).
    void take_up(const QDBusConnection& bus);

    // Whether the service is known to be missing or failed, and the next way holds the keys.
    bool on_next() const { return on_next_; }

private slots:
    void on_pressed_signal(const QString& component, const QString& action, qlonglong timestamp);

private:
    enum class Service { Unknown, Asking, Here };
    void ask_for_service();
    void register_wanted();
    void release_registered();
    void hand_over(const std::string& why);
    void listen(bool on);
    QStringList action_id(const HotkeyGrab& grab) const;

    QDBusConnection bus_;
    std::shared_ptr<GlobalHotkeys> next_;
    PressedFn on_pressed_;
    std::vector<HotkeyGrab> wanted_;
    std::vector<QStringList> registered_;  // actions made active by this run
    Service service_ = Service::Unknown;
    unsigned round_ = 0;  // answers of an earlier round are stale
    unsigned buses_ = 0;  // session buses taken up: the old bus's answers are stale
    bool on_next_ = false;
};

}  // namespace lumox::platform
