#pragma once
// The island window loaded offscreen with its state object, and the few
// queries the alert display tests share: where an element sits in the pill's
// frame and what it is drawn with.
#include <QColor>
#include <QCoreApplication>
#include <QQuickItem>
#include <QRectF>
#include <memory>

#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

namespace lumox::test {

class AlertsFixture {
public:
    explicit AlertsFixture(const std::function<void(ui::VedudoWindow&)>& before_load = {}) {
        if (before_load) before_load(state);
        qml = std::make_unique<QmlFixture>("qrc:/ui/island/VedudoWindow.qml", &state);
        settle();
    }

    ui::VedudoWindow state;
    std::unique_ptr<QmlFixture> qml;

    // Lets bindings and animations run, then deletes what Loaders let go of,
    // so a discarded element is no longer found.
    static void settle(int ms = 0) {
        QmlFixture::process(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickItem* item(const char* name) const { return qml->item(name); }
    bool exists(const char* name) const { return qml->find(name) != nullptr; }

    // An element's rectangle in the pill's frame (origin at the pill's
    // top-left corner, where the collapsed content starts).
    QRectF in_pill(const char* name) const {
        QQuickItem* it = item(name);
        QQuickItem* pill = item("pill_content");
        if (!it || !pill) return {};
        return QRectF(it->mapToItem(pill, QPointF(0, 0)), QSizeF(it->width(), it->height()));
    }

    // The idle time's right edge measured from the pill's right edge.
    double time_margin() const {
        auto* time = qml->find("idle_time_loader")->property("item").value<QQuickItem*>();
        return time ? item("pill_content")->width() - (time->x() + time->width()) : -1;
    }

    // Colour-valued property of an element, or an invalid colour.
    QColor colour(const char* name, const char* property) const {
        QObject* o = qml->find(name);
        return o ? o->property(property).value<QColor>() : QColor();
    }
};

}  // namespace lumox::test
