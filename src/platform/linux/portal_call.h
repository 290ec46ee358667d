#pragma once
// One call of a desktop portal method that answers through a request object
// (org.freedesktop.portal.Request), made without waiting: the call is sent,
// and its Response signal, or the error of the call itself, reaches one of
// two callbacks on the thread of the owner, once. A request given a time
// limit that has no answer by then fails with QDBusError::NoReply, and the
// request object is asked to close (a dialog it showed goes). The object then
// removes itself; with its owner it goes without calling either.
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>
#include <functional>

class QDBusPendingCallWatcher;

namespace lumox::platform {

inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalObject = QStringLiteral("/org/freedesktop/portal/desktop");

// The request path a portal gives the token of a caller's connection
// (":1.42" -> ".../request/1_42/<token>").
QString portal_request_path(const QDBusConnection& bus, const QString& token);

// The error names of a call that no portal (or no such interface) took.
bool portal_missing(const QDBusError& error);

class PortalCall : public QObject {
    Q_OBJECT

public:
    using Answered = std::function<void(uint response, const QVariantMap& results)>;
    using Failed = std::function<void(const QDBusError& error)>;

    // call must carry options with "handle_token" = token; answer_within_ms
    // 0: as long as the portal takes.
    static void send(const QDBusConnection& bus, const QDBusMessage& call, const QString& token, Answered answered,
                     Failed failed, QObject* owner, int answer_within_ms = 0);

private slots:
    void on_response(uint response, const QVariantMap& results);
    void on_reply(QDBusPendingCallWatcher* watcher);
    void on_no_answer();

private:
    PortalCall(const QDBusConnection& bus, QObject* owner) : QObject(owner), bus_(bus) {}
    void listen(const QString& path);
    void finish();

    QDBusConnection bus_;
    QString path_;
    Answered answered_;
    Failed failed_;
    int answer_within_ms_ = 0;
    bool done_ = false;
};

}  // namespace lumox::platform
