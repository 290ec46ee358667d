#pragma once
// The widget windows of the program, each with a new state object, created
// only when a widget is wanted: the clock widget's painted window
// (ui/clock_widget/clock_widget_view.h) and the QML root
// ui/widgets/GenericWidgetWindow.qml, created in the given engine.
#include "native/widget_window.h"

class QQmlEngine;

namespace lumox::native {

class QmlWidgetWindows : public WidgetWindowFactory {
public:
    explicit QmlWidgetWindows(QQmlEngine& engine) : engine_(engine) {}
    std::shared_ptr<ClockWidgetWindow> create_clock_window() override;
    std::shared_ptr<GenericWidgetWindow> create_generic_window() override;

private:
    QQmlEngine& engine_;
};

}  // namespace lumox::native
