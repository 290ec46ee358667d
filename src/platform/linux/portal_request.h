#pragma once
// The waiting side of one portal request: receives the Response signal of
// the request object on the thread that created it, and ends that thread's
// event loop.
#include <QEventLoop>
#include <QObject>
#include <QVariantMap>

namespace lumox::platform {

class PortalRequest : public QObject {
    Q_OBJECT

public:
    explicit PortalRequest(QEventLoop& loop) : loop_(loop) {}

    bool answered = false;
    uint response = 2;
    QVariantMap results;

public slots:
    void on_response(uint code, const QVariantMap& values) {
        if (answered) return;
        answered = true;
        response = code;
        results = values;
        loop_.quit();
    }

private:
    QEventLoop& loop_;
};

}  // namespace lumox::platform
