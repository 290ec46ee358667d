/*
 * Turns placing, showing and focusing the island into sway commands that name the window by its
 * X11 id. show_when_ready() gives the rules that act as the window is mapped, so it comes before
 * the first showing; place_above() moves and sizes the window afterwards. sent_ keeps an unchanged
 * rectangle from being sent twice, and holds_keyboard_ lets focus be handed back only after it was
 * taken.
 */
#include "platform/linux/sway_island_window.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/linux/sway_ipc.h"
#include "util/log.h"

namespace lumox::platform {
namespace {

constexpr int kRulesAnswerMs = 1000;

unsigned long id_of(QWindow* window) { return static_cast<unsigned long>(window->winId()); }

std::string position_command(PixelRect rect) {
    return "move absolute position " + std::to_string(rect.x) + " " + std::to_string(rect.y);
}

void say_failure(const std::string& what, bool ok, const std::string& error) {
    if (!ok) log_line("[WINDOW] sway refused " + what + ": " + error);
}

}  // namespace

std::string sway_window(unsigned long x11_id) { return "[id=" + std::to_string(x11_id) + "]"; }

SwayIslandWindow::SwayIslandWindow(std::shared_ptr<IslandWindowSystem> x11, std::shared_ptr<SwayIpc> sway)
    : x11_(std::move(x11)), sway_(std::move(sway)) {}

void SwayIslandWindow::show_when_ready(QWindow* window, std::function<void()> show) {
    if (!window) return;
    const std::string criteria = sway_window(id_of(window));  // makes the native window, unmapped
    // Qt gives the position in device-independent units, the command takes pixels: x = 100 at a
    // ratio of 1.5 becomes 150.
    const double dpr = window->devicePixelRatio();
    const PixelRect at{static_cast<int>(std::lround(window->x() * dpr)), static_cast<int>(std::lround(window->y() * dpr)),
                       0, 0};
    // A window matching no_focus is not focused when it appears; the rest
    // runs as it is mapped.
    sway_->run("no_focus " + criteria, [](bool ok, const std::string& e) { say_failure("the no-focus rule", ok, e); });
    // Shared because show_once is copied into both the answer's callback and the timer; whichever
    // comes first shows the window, and the other then finds the flag set.
    auto shown = std::make_shared<bool>(false);
    auto show_once = [shown, show = std::move(show)] {
        if (*shown) return;
        *shown = true;
        show();
    };
    // Quoted: unquoted, sway would run all but the first command at once, on whatever has focus.
    sway_->run("for_window " + criteria + " \"floating enable, sticky enable, border none, " + position_command(at) + "\"",
               [show_once](bool ok, const std::string& e) {
                   say_failure("the island's window rule", ok, e);
                   show_once();
               });
    // The window is the timer's context, so the timer does not fire for a window that is gone. A
    // refused rule does not keep the island hidden either: the callback above shows it whatever
    // the answer.
    QTimer::singleShot(kRulesAnswerMs, window, show_once);
}

void SwayIslandWindow::place_above(QWindow* window, PixelRect rect) {
    if (!window || sent_ == rect) return;
    sent_ = rect;
    // Floating comes first, as the position and size that follow are those of a floating window. A
    // width or height of 0 goes out as 1 px.
    sway_->run(sway_window(id_of(window)) + " floating enable, " + position_command(rect) + ", resize set " +
                   std::to_string(std::max(rect.width, 1)) + " px " + std::to_string(std::max(rect.height, 1)) + " px",
               [](bool ok, const std::string& e) { say_failure("to place the island", ok, e); });
}

// The X11 side is told first, then sway by command.
void SwayIslandWindow::set_keyboard_focus(QWindow* window, bool take) {
    x11_->set_keyboard_focus(window, take);
    if (!window) return;
    // sway undoes focus changes that an X11 client makes by itself.
    if (take) {
        holds_keyboard_ = true;
        sway_->run(sway_window(id_of(window)) + " focus");
    } else if (holds_keyboard_) {
        // Cleared so that a repeated give-back sends nothing and does not pull the focus away from
        // where the user has moved it since.
        holds_keyboard_ = false;
        // Back to the windows the user works in.
        sway_->run("focus tiling");
    }
}

// The rule runs when a window appears, so this belongs before the window is shown. It holds a
// single command and needs no quotes, unlike the island's rule.
void SwayIslandWindow::keep_floating(QWindow* window) {
    if (!window) return;
    sway_->run("for_window " + sway_window(id_of(window)) + " floating enable",
               [](bool ok, const std::string& e) { say_failure("the settings window's rule", ok, e); });
}

}  // namespace lumox::platform
