#include "ui/qml_loader.h"

#include <QQmlComponent>
#include <QVariantMap>

#include "util/log.h"

namespace lumox::ui {

QObject* create_root(QQmlEngine& engine, const QString& url, QObject* state) {
    QQmlComponent component(&engine, QUrl(url));
    QVariantMap initial;
    initial.insert(QStringLiteral("state"), QVariant::fromValue(state));
    QObject* root = component.createWithInitialProperties(initial);
    if (!root) {
        for (const QQmlError& error : component.errors())
            log_error(error.toString().toStdString());
        return nullptr;
    }
    return root;
}

}  // namespace lumox::ui
