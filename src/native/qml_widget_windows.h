#pragma once
// The widget windows of the program: the QML roots ui/widgets/
// StatsWidgetWindow.qml and GenericWidgetWindow.qml, each with a new state
// object, created in the given engine only when a widget is wanted.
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
