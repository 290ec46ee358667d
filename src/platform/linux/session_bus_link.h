#pragma once
// The session bus as a connection that comes back. Qt's own session bus
// connection stays dead once the bus went away; this one says once that the
// bus went away and, when a bus listens again at the same address, connects
// anew (off the UI thread) and tells its listeners, which take up what they
// held (the one-copy name, the media watch, the tray icon). The address is
// watched for the bus's return: a unix socket path through its folder,
// other addresses by trying again every few seconds.
#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace lumox::platform {

class SessionBusLink : public QObject {
    Q_OBJECT
public:
    // The process's link to DBUS_SESSION_BUS_ADDRESS (made on first use, on
    // the UI thread).
    static SessionBusLink& instance();

    // address: the bus's address ("disabled:" or empty: none).
    explicit SessionBusLink(QString address, int retry_ms = 5000);
    ~SessionBusLink() override;

    // The connection now (not connected while the bus is away); any thread.
    QDBusConnection connection() const;
    // Calls back (on the UI thread, while context lives) each time the
    // connection was made anew after the bus came back.
    void on_return(QObject* context, std::function<void(const QDBusConnection&)> back);

private slots:
    void lost();

private:
    void connect_now();
    void try_again();
    void returned(const QString& name);

    QString address_;
    QString socket_path_;  // of a unix:path= address
    int retry_ms_;
    int generation_ = 0;
    bool away_ = false;
    bool trying_ = false;
    QString name_;
    QFileSystemWatcher folder_watch_;
    QTimer retry_;
    struct Listener {
        QPointer<QObject> context;
        std::function<void(const QDBusConnection&)> back;
    };
    std::vector<Listener> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lumox::platform
