#include "ui/accessibility/device_pixel_accessible.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include "ui/accessibility/device_pixels.h"

namespace lumox::ui {

namespace {

// Qt Quick's own interfaces with their rectangles in device pixels. Their hit
// tests (childAt) compare a point with their own and their children's
// rectangles, so they take the device pixels that the tools send.
class DevicePixelQuickItem final : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;
    QRect rect() const override { return device_pixels(QAccessibleQuickItem::rect(), window()); }
    // Qt finds an item off the screen when it lies outside its window's
    // rectangle, which it takes in logical pixels: compared with the item's
    // own, in logical pixels too (against device pixels, the controls beyond
    // the window's logical width were never shown to readers).
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleQuickItem::state();
        if (QQuickAccessibleAttached::attachedProperties(item()))
            s.offscreen = !viewRect().intersects(QAccessibleQuickItem::rect());
        return s;
    }
};

class DevicePixelQuickWindow final : public QAccessibleQuickWindow {
public:
    using QAccessibleQuickWindow::QAccessibleQuickWindow;
    QRect rect() const override {
        return device_pixels(QAccessibleQuickWindow::rect(), qobject_cast<const QWindow*>(object()));
    }
};

// Asked before Qt Quick's own factory (the later one installed is asked
// first); it makes the same choice: every window, and the items that take
// part in accessibility. Qt Quick Controls' Page keeps its own interface.
QAccessibleInterface* device_pixel_interface(const QString&, QObject* object) {
    if (auto* window = qobject_cast<QQuickWindow*>(object)) return new DevicePixelQuickWindow(window);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible || object->inherits("QQuickPage")) return nullptr;
    return new DevicePixelQuickItem(item);
}

}  // namespace

void install_device_pixel_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(device_pixel_interface);
        return true;
    }();
    (void)installed;
}

}  // namespace lumox::ui
