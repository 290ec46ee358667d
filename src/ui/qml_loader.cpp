#include "ui/qml_loader.h"

#include <QQmlComponent>
#include <QVariantMap>

#include "ui/ui_helpers.h"
#include "util/log.h"

namespace lumox::ui {

QObject* create_root(QQmlEngine& engine, const QString& url, QObject* state) {
    install_ui_helpers(engine);
    QQmlComponent component(&engine, QUrl(url));
    // Qt 6.4 crashes in createWithInitialProperties on a component that
    // failed to compile, so its errors are reported before creating.
    if (component.isError()) {
        for (const QQmlError& error : component.errors())
            log_error(error.toString().toStdString());
        return nullptr;
    }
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
