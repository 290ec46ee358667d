/*
 * Builds the widget menu as plain data and shows it as a Qt popup that blocks until it closes. The
 * item ids travel through the actions' data, so the caller gets back a number and carries out the
 * command itself.
 */
#include "native/widget_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QWindow>

namespace lumox::native {

std::vector<WidgetMenuItem> widget_menu_items(const settings::WidgetSettings& widgets) {
    // The order here is the order on screen and is independent of the ids: kCloseWidget is 3 yet
    // stands last, behind the separator.
    return {
        {kConfigureWidget, "Configure Widget"},
        {kToggleLock, widgets.locked ? "Unlock Position (Allow Dragging)" : "Lock Position (Prevent Dragging)"},
        {kToggleClickThrough,
         widgets.click_through ? "Disable Click-Through" : "Enable Click-Through (Invisible to Clicks)"},
        {kResetPosition, "Reset Position"},
        {0, ""},
        {kCloseWidget, "Close Widget"},
    };
}

int show_native_context_menu(QWindow* owner, const std::vector<WidgetMenuItem>& items) {
    QMenu menu;
    menu.setObjectName(QStringLiteral("widget_context_menu"));
    menu.setWindowTitle(QStringLiteral("Lumox Widget Menu"));
    for (const WidgetMenuItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(QString::fromStdString(item.text))->setData(item.id);
    }
    // The menu opens at the pointer on the widget's screen; asked for by a
    // screen reader while the pointer is elsewhere, over the widget.
    QPoint at = QCursor::pos(owner && owner->screen() ? owner->screen() : nullptr);
    if (owner && !owner->frameGeometry().contains(at)) at = owner->geometry().center();
    QAction* chosen = menu.exec(at);
    // Dismissing the menu gives a null action, reported as 0; no command has that id, since 0
    // marks separators.
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace lumox::native
