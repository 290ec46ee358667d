/*
 * Subscribes one object to the signals by which MPRIS players show that they came, went, changed
 * or jumped, and reduces them to a single callback without arguments. The listener learns only
 * that something changed and has to query the players itself.
 */
#include "platform/linux/mpris_change_watch.h"

#include <QDBusConnection>

namespace lumox::platform {

bool MprisChangeWatch::subscribe(QDBusConnection& bus) {
    const QString player_path = QStringLiteral("/org/mpris/MediaPlayer2");
    const QString player_iface = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // No argument filter here: players are known only by the prefix of their names, so owner
    // changes of every name arrive and the slot sorts them out.
    const bool names = bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                                   SLOT(name_owner_changed(QString, QString, QString)));
    // Only the player interface's properties: the bus filters the rest out
    // (arg0 is the interface name).
    const bool properties =
        bus.connect(QString(), player_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), {player_iface}, QString(), this,
                    SLOT(properties_changed(QString, QVariantMap, QStringList)));
    // The empty service name accepts the signal from any sender, so players that start later are
    // covered without subscribing again.
    const bool seeks =
        bus.connect(QString(), player_path, player_iface, QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong)));
    return names && properties && seeks;
}

void MprisChangeWatch::name_owner_changed(const QString& name, const QString&, const QString&) {
    // The trailing dot in the prefix demands a player name after it.
    if (name.startsWith(QLatin1String("org.mpris.MediaPlayer2.")) && on_change_) on_change_();
}

void MprisChangeWatch::properties_changed(const QString& interface, const QVariantMap&, const QStringList&) {
    if (interface == QLatin1String("org.mpris.MediaPlayer2.Player") && on_change_) on_change_();
}

void MprisChangeWatch::seeked(qlonglong) {
    if (on_change_) on_change_();
}

}  // namespace lumox::platform
