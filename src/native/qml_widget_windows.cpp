/*
 * Builds the desktop widgets' windows, each paired with a new state object that the returned
 * WidgetWindow owns together with it. One window is a directly constructed view, the other the
 * root of a QML file.
 */
#include "native/qml_widget_windows.h"

#include <QQuickWindow>

#include "ui/clock_widget/clock_widget_view.h"
#include "ui/qml_loader.h"
#include "util/fatal.h"

namespace lumox::native {

namespace {

template <class State>
std::shared_ptr<WidgetWindow<State>> create(QQmlEngine& engine, const char* url) {
    auto state = std::make_unique<State>();
    QObject* root = ui::create_root(engine, QString::fromLatin1(url), state.get());
    // A missing root and a root that is not a window both give null here, and both end the
    // program.
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window) fatal("failed to create a desktop widget window");
    return std::make_shared<WidgetWindow<State>>(std::move(state), std::unique_ptr<QWindow>(window));
}

}  // namespace

std::shared_ptr<ClockWidgetWindow> QmlWidgetWindows::create_clock_window() {
    // Drawn without a scene graph: it redraws every second (ClockWidgetView).
    auto state = std::make_unique<ui::StatsWidgetWindow>();
    // The view refers to the state object itself; moving the unique_ptr afterwards does not move
    // that object.
    auto window = std::make_unique<ui::ClockWidgetView>(*state);
    return std::make_shared<ClockWidgetWindow>(std::move(state), std::move(window));
}

std::shared_ptr<GenericWidgetWindow> QmlWidgetWindows::create_generic_window() {
    return create<ui::GenericWidgetWindow>(engine_, "qrc:/ui/widgets/GenericWidgetWindow.qml");
}

}  // namespace lumox::native
