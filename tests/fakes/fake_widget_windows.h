#pragma once
// Widget windows without QML for the manager's tests: a state object and a
// plain window each (offscreen), counted as they are made.
#include <QWindow>
#include <memory>

#include "native/widget_window.h"

namespace lumox::test {

class FakeWidgetWindows : public native::WidgetWindowFactory {
public:
    int clocks_made = 0;
    int generics_made = 0;

    std::shared_ptr<native::ClockWidgetWindow> create_clock_window() override {
        ++clocks_made;
        return std::make_shared<native::ClockWidgetWindow>(std::make_unique<ui::StatsWidgetWindow>(),
                                                           std::make_unique<QWindow>());
    }
    std::shared_ptr<native::GenericWidgetWindow> create_generic_window() override {
        ++generics_made;
        return std::make_shared<native::GenericWidgetWindow>(std::make_unique<ui::GenericWidgetWindow>(),
                                                             std::make_unique<QWindow>());
    }
};

}  // namespace lumox::test
