#pragma once
// Where the mouse wheel belongs to a list of the island rather than to the
// tab gestures: over a shown list whose content does not fit its view (the
// world clock cards, the calendar card's events, the shelf's file strip).
// Such a list keeps the wheel also once it has reached its end, so a turn
// too many never flips the tab away from under the pointer.
#include <QPointF>

class QQuickWindow;

namespace lumox::native {

// Whether the window point (logical pixels) lies over a shown, scrollable
// list: a flickable item (list views included), visible and not faded out,
// whose content is wider or taller than the item.
bool over_scrolling_list(const QQuickWindow& window, QPointF at);

}  // namespace lumox::native
