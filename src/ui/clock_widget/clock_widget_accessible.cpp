/*
 * Answers queries from assistive tools live from the view, keeping no copy of text, place or
 * visibility. Qt asks the installed factory for an interface per object, one kind for the window
 * and one for its text elements. The window finds its texts through the view's list of shown
 * texts, a text finds its window through its QObject parent, and both get each other's interface
 * from Qt's lookup instead of holding pointers.
 */
#include "ui/clock_widget/clock_widget_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <algorithm>

#include "ui/accessibility/device_pixels.h"
#include "ui/clock_widget/clock_widget_view.h"
#include "ui/widget_windows.h"

namespace lumox::ui {

namespace {

QAccessible::State shown_state(const QWindow* window) {
    QAccessible::State s;
    s.invisible = !window->isVisible();
    return s;
}

// The window offers one action, its context menu ("ShowMenu"), as a right
// press opens it.
class ClockWidgetWindowAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit ClockWidgetWindowAccessible(ClockWidgetView* view) : QAccessibleObject(view) {}
    ClockWidgetView* view() const { return static_cast<ClockWidgetView*>(object()); }

    // The caller casts the void pointer straight back to the action interface, so it must be
    // adjusted to that base first; a plain "this" would point at the wrong base.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(t);
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction()) view()->state().invoke_menu_request();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QWindow* window() const override { return view(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    // childCount, child and indexOfChild number the same shown_texts() list, so their indexes
    // agree. The date is child 4 while the am/pm suffix shows and child 3 while it is empty.
    int childCount() const override { return static_cast<int>(view()->shown_texts().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto texts = view()->shown_texts();
        if (index < 0 || index >= static_cast<int>(texts.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(texts[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto texts = view()->shown_texts();
        const auto at = std::find(texts.begin(), texts.end(), child ? child->object() : nullptr);
        return at == texts.end() ? -1 : static_cast<int>(at - texts.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (ClockWidgetTextElement* e : view()->shown_texts()) {
            QAccessibleInterface* c = QAccessible::queryAccessibleInterface(e);
            // x and y must be in the units rect() returns. The line box counts, not the ink, and
            // the first hit in reading order wins.
            if (c && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? view()->title() : QString(); }
    QRect rect() const override { return device_pixels(view()->geometry(), view()); }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QAccessible::State state() const override { return shown_state(view()); }
};

class ClockWidgetTextAccessible : public QAccessibleObject {
public:
    explicit ClockWidgetTextAccessible(ClockWidgetTextElement* element) : QAccessibleObject(element) {}
    ClockWidgetTextElement* element() const { return static_cast<ClockWidgetTextElement*>(object()); }
    // The cast holds because the view creates its elements with itself as parent; an element given
    // another parent would break it.
    ClockWidgetView* view() const { return static_cast<ClockWidgetView*>(element()->parent()); }

    QWindow* window() const override { return view(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? element()->text() : QString(); }
    QRect rect() const override {
        // drawn_box() includes the squeeze of a wide time row: in size M, a row of 260 in the
        // column of 208 has scale 0.8, so a time box 200 wide is reported as 160.
        const QRect box = view()->layout().text(element()->part()).drawn_box().toRect();
        return device_pixels(QRect(view()->mapToGlobal(box.topLeft()), box.size()), view());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return shown_state(view()); }
};

// Returning nullptr leaves other objects to Qt's remaining factories. Qt keeps and owns the
// interface made here, so later queries for the same object reuse it.
QAccessibleInterface* clock_widget_interface(const QString&, QObject* object) {
    if (auto* view = qobject_cast<ClockWidgetView*>(object)) return new ClockWidgetWindowAccessible(view);
    if (auto* element = qobject_cast<ClockWidgetTextElement*>(object)) return new ClockWidgetTextAccessible(element);
    return nullptr;
}

}  // namespace

void install_clock_widget_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(clock_widget_interface);
        return true;
    }();
    (void)installed;
}

}  // namespace lumox::ui
