/*
 * Runs one portal request from call to answer without blocking. send() creates an object that
 * listens for the Response signal, makes the call and then ends in one of three ways: an error
 * reply, a response or the time limit. Each of them checks done_ and goes through finish(), so at
 * most one callback runs, and the object then deletes itself.
 */
#include "platform/linux/portal_call.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace lumox::platform {
namespace {
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
}  // namespace

// Builds the path on which the answer is expected before the portal has named it: with the unique
// name ":1.42" and the token "t7" it ends in "/request/1_42/t7".
QString portal_request_path(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService();
    if (sender.startsWith(':')) sender.remove(0, 1);
    sender.replace('.', '_');
    return kPortalObject + QStringLiteral("/request/") + sender + '/' + token;
}

// Separates errors saying that nobody offers the called method from those of a portal that exists
// but failed or refused.
bool portal_missing(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
        return true;
    default:
        return false;
    }
}

void PortalCall::send(const QDBusConnection& bus, const QDBusMessage& call, const QString& token, Answered answered,
                      Failed failed, QObject* owner, int answer_within_ms) {
    auto* request = new PortalCall(bus, owner);
    request->answered_ = std::move(answered);
    request->failed_ = std::move(failed);
    request->answer_within_ms_ = answer_within_ms;
    // Zero or a negative limit starts no timer, so the request may then wait indefinitely.
    if (answer_within_ms > 0) QTimer::singleShot(answer_within_ms, request, &PortalCall::on_no_answer);
    // Subscribed before the call, so that an answer that comes at once is not missed.
    request->listen(portal_request_path(bus, token));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, &PortalCall::on_reply);
}

void PortalCall::listen(const QString& path) {
    // Usually the reply confirms the path already listened on, and the subscription stays
    // untouched.
    if (path == path_) return;
    if (!path_.isEmpty())
        bus_.disconnect(kPortalService, path_, kRequestInterface, QStringLiteral("Response"), this,
                        SLOT(on_response(uint, QVariantMap)));
    path_ = path;
    bus_.connect(kPortalService, path_, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(on_response(uint, QVariantMap)));
}

void PortalCall::on_reply(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    // The response can overtake the reply to the call; the request is then already finished.
    if (done_) return;
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        const QDBusError error = reply.error();
        finish();
        if (failed_) failed_(error);
        return;
    }
    // An older portal picks a path of its own.
    const QString handle = reply.value().path();
    // A good reply only moves the subscription if needed; the result itself comes later through
    // on_response().
    if (!handle.isEmpty()) listen(handle);
}

void PortalCall::on_response(uint response, const QVariantMap& results) {
    if (done_) return;
    finish();
    if (answered_) answered_(response, results);
}

void PortalCall::on_no_answer() {
    if (done_) return;
    // The portal may still hold the request open (a dialog nobody answers).
    (void)bus_.send(QDBusMessage::createMethodCall(kPortalService, path_, kRequestInterface, QStringLiteral("Close")));
    // Comes after the Close message, which still needs the path, and before the callback, so that
    // a late response is ignored.
    finish();
    if (failed_)
        failed_(QDBusError(QDBusError::NoReply,
                           QStringLiteral("no answer within %1 s").arg(answer_within_ms_ / 1000.0)));
}

void PortalCall::finish() {
    done_ = true;
    bus_.disconnect(kPortalService, path_, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(on_response(uint, QVariantMap)));
    // Deferred because finish() runs inside this object's own slots, which still use its members
    // for the callback afterwards.
    deleteLater();
}

}  // namespace lumox::platform
