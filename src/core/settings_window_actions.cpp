/*
 * Works out where and how large the settings window should be, and opens and hides it. Both ways
 * of opening run through open_centred, which hides, builds, fits, centres and shows in that order,
 * since each step uses what the one before it has settled. Sizes and positions are logical pixels,
 * except for the centring sum, which is done in physical pixels and converted by move_to_physical.
 */
#include "core/settings_window_actions.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "native/no_activation.h"
#include "native/settings_window_setup.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/fatal.h"
#include "util/log.h"
#include "util/numbers.h"
#include "util/post_to_ui.h"
#include "util/process_values.h"

namespace lumox::core {

namespace {

// Used to find the window by its title when it has no native window of its own, so it must equal
// the title the window carries.
constexpr const char* kSettingsTitle = "Lumox Settings";

void show_or_die(ui::SettingsWindow& window) {
    if (!show_settings_window(window)) fatal("failed to show the settings window");
}

void hide_or_die(ui::SettingsWindow& window) {
    if (!hide_settings_window(window)) fatal("failed to hide the settings window");
}

}  // namespace

// Scales the logical size to physical pixels, drops the fraction and puts half of the remaining
// space on each side. On a 1920 x 1080 screen at scale 1.5, 1000 x 700 becomes 1500 x 1050 and the
// position is (210, 15). On 1280 x 720 it is (-110, -165).
PhysicalPoint centered_settings_position(int screen_width, int screen_height, double scale, int width, int height) {
    const double physical_width = std::trunc(width * scale);
    const double physical_height = std::trunc(height * scale);
    return {saturating_int((screen_width - physical_width) * 0.5),
            saturating_int((screen_height - physical_height) * 0.5)};
}

// With 1000 current and 1100 available, a need of 1200 gives 1100 and a need of 900 leaves 1000.
// The result can exceed the available width when the current width already does;
// fit_settings_window bounds it afterwards.
int settings_opening_width(int current, int needed, int available) {
    return std::max(current, std::min(needed, available));
}

QRect kept_on_screen(const QRect& window, const QRect& free_area) {
    // The size is cut first so that the upper limits below cannot fall under the lower ones, which
    // std::clamp requires. A window at x -110, 1500 wide, on an area from 0 to 1280 becomes 1280
    // wide, and x is then clamped between 0 and 0.
    const QSize size = window.size().boundedTo(free_area.size());
    const int x = std::clamp(window.x(), free_area.left(), free_area.left() + free_area.width() - size.width());
    const int y = std::clamp(window.y(), free_area.top(), free_area.top() + free_area.height() - size.height());
    return {QPoint(x, y), size};
}

namespace {

// The screen's free area less the window manager's frame: where the
// window's own content may lie.
QRect content_area(const QWindow& window, const QScreen& screen) {
    return screen.availableGeometry().marginsRemoved(window.frameMargins());
}

}  // namespace

void fit_settings_window(ui::SettingsWindow& window) {
    QQuickWindow* w = window.window();
    if (!w) return;
    QVariant needed;
    // The width comes from a function of the window's own content, called by name. If the call
    // fails, the window keeps its size.
    if (!QMetaObject::invokeMethod(w, "opening_width", Q_RETURN_ARG(QVariant, needed))) return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize room = content_area(*w, *screen).size();
    // Its least size gives way on a screen smaller than that.
    w->setProperty("room", QSizeF(room));
    // Rounded up, so that a fractional width is not cut short by a pixel.
    const int width = settings_opening_width(w->width(), static_cast<int>(std::ceil(needed.toDouble())), room.width());
    const QSize fitted = QSize(width, w->height()).boundedTo(room);
    if (fitted != w->size()) w->resize(fitted);
}

void move_to_physical(QWindow& window, PhysicalPoint where) {
    // Qt positions windows in logical pixels, so physical ones are divided by the ratio: 210 at
    // 1.5 becomes 140. The fallback of 1 avoids a division by zero.
    const double ratio = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
    window.setPosition(static_cast<int>(std::lround(where.x / ratio)), static_cast<int>(std::lround(where.y / ratio)));
}

std::optional<std::uintptr_t> native_window_id(QWindow* window, const char* title) {
    // The handle is tested before winId() is called, because winId() would create a native window
    // where there is none. The search by title below keeps to the same rule.
    if (window && window->handle()) return static_cast<std::uintptr_t>(window->winId());
    for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
        if (candidate->title() == QLatin1String(title) && candidate->handle())
            return static_cast<std::uintptr_t>(candidate->winId());
    }
    return std::nullopt;
}

bool show_settings_window(ui::SettingsWindow& window) {
    QQuickWindow* w = window.window();
    if (!w) return false;
    native::show_as_asked(w);
    return w->handle() != nullptr;
}

bool create_settings_window(ui::SettingsWindow& window) {
    QQuickWindow* w = window.window();
    if (!w) return false;
    w->create();
    return w->handle() != nullptr;
}

bool hide_settings_window(ui::SettingsWindow& window) {
    QQuickWindow* w = window.window();
    if (!w) return false;
    w->hide();
    return true;
}

void center_settings_window(ui::SettingsWindow& window) {
    QQuickWindow* w = window.window();
    if (!w) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const double screen_ratio = screen->devicePixelRatio();
    const QSize physical = screen->geometry().size() * screen_ratio;
    move_to_physical(*w, centered_settings_position(physical.width(), physical.height(), w->devicePixelRatio(),
                                                    w->width(), w->height()));
    // Second pass, in logical pixels: the position just set is read back and corrected. This
    // catches the negative positions the centring gives for a window larger than the screen, and
    // keeps the window clear of the taskbar and its own frame on the screen.
    const QRect kept = kept_on_screen(QRect(w->position(), w->size()), content_area(*w, *screen));
    if (kept.size() != w->size()) w->resize(kept.size());
    if (kept.topLeft() != w->position()) w->setPosition(kept.topLeft());
}

namespace {

enum class SaidInLog { No, Yes };

// Both ways of opening: hidden, built, fitted and centred, then shown. The
// island's way says the showing in the log.
void open_centred(ui::SettingsWindow& window, SaidInLog said) {
    // Hidden first, so that a window that is already open is not seen being resized and moved.
    hide_or_die(window);
    // Built first, so that the window knows how wide its pages want it.
    window.set_opened(true);
    // Must come before centring, which uses the window's current width and height.
    fit_settings_window(window);
    center_settings_window(window);
    if (said == SaidInLog::Yes) log_line("[SETTINGS-OPENED] calling show()");
    show_or_die(window);
    if (said == SaidInLog::Yes) log_line("[SETTINGS-OPENED] show() returned \u2014 window should be visible");
}

}  // namespace

// The two windows are checked separately: the island still collapses when the settings window is
// gone, and an empty collapse_island leaves it as it is.
void on_open_settings(const QPointer<ui::SettingsWindow>& settings, const QPointer<ui::VedudoWindow>& island,
                      const std::function<void(ui::VedudoWindow&)>& collapse_island) {
    log_line("[SETTINGS-OPENED] on_open_settings callback fired");
    if (ui::SettingsWindow* window = settings.data()) open_centred(*window, SaidInLog::Yes);
    if (ui::VedudoWindow* vedudo = island.data()) {
        if (collapse_island) collapse_island(*vedudo);
    }
}

void open_settings_window(const QPointer<ui::SettingsWindow>& settings) {
    ui::SettingsWindow* window = settings.data();
    if (!window) return;
    open_centred(*window, SaidInLog::No);
    // The flag holds for the whole process and is set only once a native id was found. An opening
    // that finds none leaves it false, and the next opening tries again.
    if (!process::settings_fixups_applied) {
        if (auto id = native_window_id(window->window(), kSettingsTitle)) {
            native::setup_settings_window(*id, window);
            process::settings_fixups_applied = true;
            log_line("[SETTINGS-LOG] Subclassed settings window successfully!");
        }
    }
}

bool on_settings_close_requested(const QPointer<ui::SettingsWindow>& settings) {
    if (ui::SettingsWindow* window = settings.data()) hide_settings_window(*window);
    return true;
}

// The closures hold guarded pointers, so a settings window destroyed between the event and the
// posted call reads as null, and open_settings_window returns at once.
EventBus::Listener make_app_event_listener(QPointer<ui::SettingsWindow> settings, QPointer<ui::VedudoWindow> island) {
    return [settings, island](const AppEvent& event) {
        if (event != AppEvent::OpenSettings) return;
        // The island's handle travels with the closure but is not used.
        post_to_ui([settings, island] { open_settings_window(settings); });
    };
}

}  // namespace lumox::core
