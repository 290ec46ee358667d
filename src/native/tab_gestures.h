#pragma once
// Stepping the island's tabs with the mouse wheel, the horizontal wheel
// (tilt, sideways touchpad scrolling) and a left-button swipe. Each panel
// takes the gestures only where they do not fight its own controls, so every
// input carries the tab on show.
//
// TabGestures is the recogniser: a pure state machine over an injected
// millisecond clock that answers, per input, whether a step was recognised
// and in which direction. TabGestureFilter feeds it from the island window's
// events without consuming them.
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWindow;

namespace lumox::native {

// A recognised step: the next tab (true) or the previous one.
using TabStep = std::optional<bool>;

class TabGestures {
public:
    using Clock = std::function<std::uint64_t()>;  // milliseconds

    explicit TabGestures(Clock clock);

    // One wheel input at (lx, ly) logical pixels from the window's top-left
    // corner. delta: 120 per detent; vertical positive = rolled away from the
    // user, horizontal positive = to the right.
    TabStep wheel(bool horizontal, double lx, double ly, int delta, std::string_view tab);
    // Left button down, pointer moved, left button up; x, y are physical
    // pixels from the window's top-left corner.
    void press(int x, int y, double scale, std::string_view tab);
    void move(int x, int y);
    TabStep release(int x, int y);

    bool swipe_active() const { return swipe_active_; }

private:
    bool stepped_recently(std::uint64_t now) const { return now - last_step_ms_ < 300; }

    Clock clock_;
    bool swipe_active_ = false;
    int swipe_start_x_ = 0;
    int swipe_start_y_ = 0;
    std::uint64_t last_wheel_ms_ = 0;
    std::uint64_t last_step_ms_ = 0;
    int sum_vertical_ = 0;
    int sum_horizontal_ = 0;
};

// Milliseconds since the Unix epoch; 0 before it.
std::uint64_t wall_clock_ms();

// Watches the window's wheel and left-button events (never taking them) and
// hands each recognised step to on_step. tab() names the tab on show. In a
// Quick window the wheel over a list that scrolls is left to that list.
class TabGestureFilter : public QObject {
public:
    TabGestureFilter(QWindow* window, std::function<std::string()> tab, std::function<void(bool next)> on_step,
                     TabGestures::Clock clock = wall_clock_ms);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* window_;
    TabGestures gestures_;
    std::function<std::string()> tab_;
    std::function<void(bool)> on_step_;
};

}  // namespace lumox::native
