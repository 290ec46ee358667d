#pragma once
// Finding items of a QML window by objectName through the item tree: loaded
// pages and repeated rows are not QObject children of what holds them.
#include <QList>
#include <QQuickItem>
#include <QString>
#include <functional>

namespace lumox::test {

// Every visible item named `name` at or below `root`, in tree order.
inline QList<QQuickItem*> visible_items_named(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (item->objectName() == name) out.push_back(item);
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    if (root) walk(root);
    return out;
}

}  // namespace lumox::test
