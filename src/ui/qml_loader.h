#pragma once
// Loads a QML root from the built-in resources with its state object bound to
// the root's required property "state".
#include <QQmlEngine>
#include <QString>
#include <memory>

class QObject;
class QQuickWindow;

namespace lumox::ui {

// Creates the component at url (e.g. "qrc:/ui/island/VedudoWindow.qml") with
// its "state" property set. Returns null and logs the errors when it fails.
QObject* create_root(QQmlEngine& engine, const QString& url, QObject* state);

}  // namespace lumox::ui
