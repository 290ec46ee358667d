#include "platform/linux/session_bus_link.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cstdlib>
#include <mutex>

#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/spawn.h"

namespace lumox::platform {

namespace {

std::mutex link_mutex;

// The socket path of the address's first unix:path= part; empty for other kinds.
QString socket_path_of(const QString& address) {
    for (const QString& one : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!one.startsWith(QLatin1String("unix:"))) continue;
        for (const QString& pair : one.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (pair.startsWith(QLatin1String("path=")))
                return QUrl::fromPercentEncoding(pair.mid(5).toUtf8());
        }
    }
    return {};
}

}  // namespace

SessionBusLink& SessionBusLink::instance() {
    static SessionBusLink* link = [] {
        auto* made = new SessionBusLink(QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")));
        // Its watch and signals belong to the UI thread, whichever asked first.
        if (QCoreApplication::instance() && made->thread() != QCoreApplication::instance()->thread())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *link;
}

SessionBusLink::SessionBusLink(QString address, int retry_ms)
    : address_(std::move(address)),
      socket_path_(socket_path_of(address_)),
      retry_ms_(retry_ms),
      folder_watch_(this),
      retry_(this) {
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { try_again(); });
    connect(&folder_watch_, &QFileSystemWatcher::directoryChanged, this, [this] { try_again(); });
    if (address_.isEmpty() || address_.startsWith(QLatin1String("disabled:"))) return;
    name_ = QStringLiteral("lumox-session-%1").arg(generation_);
    connect_now();
    // A bus that is not there at the start (the one-copy check says so) is
    // taken when its socket appears; other addresses are not tried again.
    if (!connection().isConnected() && !socket_path_.isEmpty()) {
        away_ = true;
        folder_watch_.addPath(QFileInfo(socket_path_).absolutePath());
    }
}

SessionBusLink::~SessionBusLink() {
    *alive_ = false;
    if (!name_.isEmpty()) QDBusConnection::disconnectFromBus(name_);
}

void SessionBusLink::connect_now() {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, name_);
    // The library's own signal for a connection that ended.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                QStringLiteral("Disconnected"), this, SLOT(lost()));
}

QDBusConnection SessionBusLink::connection() const {
    std::lock_guard lock(link_mutex);
    if (name_.isEmpty()) return QDBusConnection(QStringLiteral("lumox-no-session-bus"));
    return QDBusConnection(name_);
}

void SessionBusLink::on_return(QObject* context, std::function<void(const QDBusConnection&)> back) {
    listeners_.push_back({context, std::move(back)});
}

void SessionBusLink::lost() {
    if (away_) return;
    away_ = true;
    log_line("[DBUS] The session bus went away (" + address_.toStdString() +
             "): media control, desktop portals, the tray icon and the one-copy name come back with it");
    if (!socket_path_.isEmpty()) folder_watch_.addPath(QFileInfo(socket_path_).absolutePath());
    try_again();
}

void SessionBusLink::try_again() {
    if (!away_ || trying_) return;
    if (!socket_path_.isEmpty() && !QFileInfo::exists(socket_path_)) return;  // its folder tells when it is there
    trying_ = true;
    const QString name = QStringLiteral("lumox-session-%1").arg(++generation_);
    spawn_detached([this, address = address_, name, alive = alive_] {
        // Connecting waits for the bus's answer: not on the UI thread.
        const bool up = QDBusConnection::connectToBus(address, name).isConnected();
        if (!up) QDBusConnection::disconnectFromBus(name);
        post_to_ui([this, alive, name, up] {
            if (*alive) returned(up ? name : QString());
        });
    });
}

void SessionBusLink::returned(const QString& name) {
    trying_ = false;
    if (name.isEmpty()) {
        // Not there yet (a socket may be bound before the bus answers).
        retry_.start(retry_ms_);
        return;
    }
    QString old;
    {
        std::lock_guard lock(link_mutex);
        old = name_;
        name_ = name;
    }
    QDBusConnection::disconnectFromBus(old);
    away_ = false;
    retry_.stop();
    if (!folder_watch_.directories().isEmpty()) folder_watch_.removePaths(folder_watch_.directories());
    connection().connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                         SLOT(lost()));
    log_line("[DBUS] The session bus is back (" + address_.toStdString() + ")");
    const QDBusConnection bus = connection();
    const std::vector<Listener> listeners = listeners_;  // a listener may add another
    for (const Listener& l : listeners)
        if (l.context) l.back(bus);
}

}  // namespace lumox::platform
