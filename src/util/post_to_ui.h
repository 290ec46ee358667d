#pragma once
// Runs work on the UI thread from any thread. Worker threads never touch UI
// objects: they post a closure, and a closure bound to a window does nothing
// once that window is gone.
#include <QObject>
#include <QPointer>
#include <functional>

namespace lumox {

// Queues fn to run on the application's (UI) thread. Without a running
// application object the closure is dropped.
void post_to_ui(std::function<void()> fn);

// Queues fn(window) on the UI thread; skipped when window was destroyed first.
template <typename Window, typename Fn>
void post_to_window(Window* window, Fn fn) {
    QPointer<Window> weak(window);
    post_to_ui([weak, fn = std::move(fn)]() mutable {
        if (Window* w = weak.data()) fn(w);
    });
}

}  // namespace lumox
