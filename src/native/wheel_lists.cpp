#include "native/wheel_lists.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace lumox::native {

namespace {

// Half a pixel of slack: a column as tall as its view, laid out in
// fractions, does not scroll.
constexpr double kScrollSlack = 0.5;

bool scrolls(const QQuickItem& item) {
    if (!item.inherits("QQuickFlickable")) return false;
    const double content_w = item.property("contentWidth").toDouble();
    const double content_h = item.property("contentHeight").toDouble();
    return content_w > item.width() + kScrollSlack || content_h > item.height() + kScrollSlack;
}

// Items outside their parent's bounds can still be shown, so every shown
// branch is searched, not only the ones that hold the point.
bool list_under(const QQuickItem& item, QPointF scene_point) {
    if (!item.isVisible() || item.opacity() <= 0) return false;
    if (scrolls(item) && item.contains(item.mapFromScene(scene_point))) return true;
    for (const QQuickItem* child : item.childItems())
        if (list_under(*child, scene_point)) return true;
    return false;
}

}  // namespace

bool over_scrolling_list(const QQuickWindow& window, QPointF at) {
    const QQuickItem* root = window.contentItem();
    return root && list_under(*root, at);
}

}  // namespace lumox::native
