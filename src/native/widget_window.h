#pragma once
// One open desktop widget window: the state object its QML root binds to,
// the root's window and the lifecycle token whose end is logged. The window
// is made by a WidgetWindowFactory (the QML roots in the program, plain
// windows in tests) and shared by reference count: the manager holds it
// while it is wanted, handlers hold weak handles.
#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/widget_windows.h"

namespace lumox::native {

// Every widget window of either kind takes the next ID, from 1; IDs are
// never reused and appear only in log lines.
std::uint64_t next_widget_window_id();

// Held by a widget window and by the handlers installed at its creation;
// when the last holder lets go it logs "[LIFECYCLE-LOG] destruction: ...".
class WidgetLifecycleToken {
public:
    WidgetLifecycleToken(std::string name, std::uint64_t id) : name_(std::move(name)), id_(id) {}
    ~WidgetLifecycleToken();
    WidgetLifecycleToken(const WidgetLifecycleToken&) = delete;
    WidgetLifecycleToken& operator=(const WidgetLifecycleToken&) = delete;
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    std::uint64_t id_;
};

template <class State>
class WidgetWindow {
public:
    WidgetWindow(std::unique_ptr<State> state, std::unique_ptr<QWindow> window)
        : state_(std::move(state)), window_(std::move(window)) {}
    // The window goes first: its root binds to the state.
    ~WidgetWindow() {
        window_.reset();
        state_.reset();
    }
    WidgetWindow(const WidgetWindow&) = delete;
    WidgetWindow& operator=(const WidgetWindow&) = delete;

    State& state() const { return *state_; }
    QWindow* window() const { return window_.get(); }
    bool shown() const { return shown_; }
    void show() {
        shown_ = true;
        if (window_) window_->show();
    }
    void hide() {
        shown_ = false;
        if (window_) window_->hide();
    }

    std::uint64_t id = 0;
    std::shared_ptr<WidgetLifecycleToken> token;
    // Set once the user dragged the window: only then is where it stands
    // the user's place (a window manager may have put it elsewhere).
    bool moved_by_user = false;

private:
    std::unique_ptr<State> state_;
    std::unique_ptr<QWindow> window_;
    bool shown_ = false;
};

using ClockWidgetWindow = WidgetWindow<ui::StatsWidgetWindow>;
using GenericWidgetWindow = WidgetWindow<ui::GenericWidgetWindow>;

// Makes the windows, not shown yet. A window that cannot be made is fatal:
// the factory does not come back without one.
class WidgetWindowFactory {
public:
    virtual ~WidgetWindowFactory() = default;
    virtual std::shared_ptr<ClockWidgetWindow> create_clock_window() = 0;
    virtual std::shared_ptr<GenericWidgetWindow> create_generic_window() = 0;
};

}  // namespace lumox::native
