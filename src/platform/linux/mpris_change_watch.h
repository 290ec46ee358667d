#pragma once
// Tells the media worker when a player on the session bus changes: a name
// org.mpris.MediaPlayer2.* comes or goes (NameOwnerChanged), a player
// reports new properties of org.mpris.MediaPlayer2.Player (PropertiesChanged)
// or jumps to a new position (Seeked). The bus delivers signals to the
// thread of the receiving object, so this object lives on the application's
// thread, where it only calls on_change.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QDBusConnection;

namespace lumox::platform {

class MprisChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit MprisChangeWatch(std::function<void()> on_change) : on_change_(std::move(on_change)) {}
    // Subscribes to the three signals on bus; false when the bus refused.
    bool subscribe(QDBusConnection& bus);

public slots:
    void name_owner_changed(const QString& name, const QString& old_owner, const QString& new_owner);
    void properties_changed(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void seeked(qlonglong position);

private:
    std::function<void()> on_change_;
};

}  // namespace lumox::platform
