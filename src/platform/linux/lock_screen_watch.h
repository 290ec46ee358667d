#pragma once
// Tells the lock-screen watcher when what LinuxLockScreen reads may have
// changed: logind's LockedHint of the session (PropertiesChanged on the
// system bus), the screen saver's ActiveChanged (session bus), either
// service coming or going (NameOwnerChanged) or a bus dropping the
// connection. The bus delivers signals to the thread of the receiving
// object, so this object lives on the application's thread, where it only
// calls on_change.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QDBusConnection;

namespace lumox::platform {

class LockScreenWatch : public QObject {
    Q_OBJECT
public:
    explicit LockScreenWatch(std::function<void()> on_change) : on_change_(std::move(on_change)) {}
    // logind's session at session_path (empty: any session); false when
    // the bus refused a subscription.
    bool subscribe_logind(QDBusConnection& bus, const QString& session_path);
    bool subscribe_screen_saver(QDBusConnection& bus);

public slots:
    void name_owner_changed(const QString& name, const QString& old_owner, const QString& new_owner);
    void session_properties_changed(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);
    void screen_saver_active_changed(bool active);
    void disconnected();

private:
    bool watch_name(QDBusConnection& bus, const QString& name);
    bool watch_disconnection(QDBusConnection& bus);
    void tell() {
        if (on_change_) on_change_();
    }

    std::function<void()> on_change_;
};

}  // namespace lumox::platform
