// The tab gesture recogniser, driven through scripted inputs on a test clock,
// and its window filter fed with synthesized Qt events.
#include "native/tab_gestures.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <vector>

using lumox::native::TabGestureFilter;
using lumox::native::TabGestures;

namespace {

// One input at time t (ms). Wheel: x, y logical, delta. Press/move/release:
// x, y physical.
struct Input {
    std::uint64_t t;
    enum Kind { Wheel, HWheel, Press, Move, Release } kind;
    double x, y;
    // Stays 0 for press, move and release, which carry no delta. For the wheel 120 is one detent;
    // smaller values are touchpad steps that the recogniser has to add up.
    int delta = 0;
};

// Only a press hands the scale on, since wheel positions are already logical. The tab stays the
// same for a whole script, so a region rule is tried by moving the pointer, not by switching tabs.
struct Script {
    const char* what;
    const char* tab;
    double scale;
    std::vector<Input> inputs;
    std::vector<std::string> steps;  // "next" / "previous" per recognised step, in order
};

// Plays one script through a recogniser of its own, so neither the wait after a step nor a
// half-filled wheel sum leaks from one script into the next.
std::vector<std::string> run(const Script& s) {
    std::uint64_t now = 0;
    TabGestures g([&] { return now; });
    std::vector<std::string> steps;
    for (const Input& in : s.inputs) {
        // The clock has to move before the input goes in: the recogniser is given no time argument
        // and reads `now` through the lambda's reference.
        now = in.t;
        // Empty again for each input, so a press or move, whose call yields no step here, cannot
        // count the previous input's step a second time.
        lumox::native::TabStep step;
        switch (in.kind) {
        case Input::Wheel: step = g.wheel(false, in.x, in.y, in.delta, s.tab); break;
        case Input::HWheel: step = g.wheel(true, in.x, in.y, in.delta, s.tab); break;
        // Tab and scale go in with the press alone; move and release give just a position. Whether
        // a swipe may start is therefore settled by where the button went down.
        case Input::Press: g.press(static_cast<int>(in.x), static_cast<int>(in.y), s.scale, s.tab); break;
        case Input::Move: g.move(static_cast<int>(in.x), static_cast<int>(in.y)); break;
        case Input::Release: step = g.release(static_cast<int>(in.x), static_cast<int>(in.y)); break;
        }
        // A step back is a present value of false, so presence is tested first and the direction
        // read after it.
        if (step) steps.push_back(*step ? "next" : "previous");
    }
    return steps;
}

using Steps = std::vector<std::string>;
constexpr std::uint64_t T0 = 1'000'000;  // well after the epoch, so the first input is never "too soon"

TEST(TabGestures, ScriptsOfWheelAndSwipeInputs) {
    // Several scripts stand on the two sides of a limit: a swipe of 40 px counts and 39 does not,
    // a wheel sum of 60 is too little and 90 is enough. In the first script the input dropped at
    // 200 ms does not restart the wait, or the one at 350 ms would be only 150 ms after it and be
    // dropped too. In the scale script 500 / 1.5 = 333 lies left of 340, and the 42 physical px
    // are enough although they are only 28 logical ones.
    const Script scripts[] = {
        {"one detent down over the clock steps at once; 200 ms later is dropped; 350 ms later steps again",
         "clock", 1.0,
         {{T0, Input::Wheel, 100, 100, -120}, {T0 + 200, Input::Wheel, 100, 100, -120},
          {T0 + 350, Input::Wheel, 100, 100, -120}},
         Steps{"next", "next"}},
        {"one detent up steps back", "stats", 1.0, {{T0, Input::Wheel, 10, 10, 120}}, Steps{"previous"}},
        {"three touchpad deltas of +30 within 500 ms reach 90", "stats", 1.0,
         {{T0, Input::Wheel, 10, 10, 30}, {T0 + 100, Input::Wheel, 10, 10, 30}, {T0 + 200, Input::Wheel, 10, 10, 30}},
         Steps{"previous"}},
        {"the same deltas 600 ms apart never add up", "stats", 1.0,
         {{T0, Input::Wheel, 10, 10, 30}, {T0 + 600, Input::Wheel, 10, 10, 30}, {T0 + 1200, Input::Wheel, 10, 10, 30}},
         Steps{}},
        {"horizontal wheel to the right steps on, to the left back", "clock", 1.0,
         {{T0, Input::HWheel, 10, 10, 120}, {T0 + 400, Input::HWheel, 10, 10, -120}}, Steps{"next", "previous"}},
        {"horizontal wheel over the shelf's file strip is the strip's", "drop", 1.0,
         {{T0, Input::HWheel, 160, 130, 120}, {T0 + 400, Input::HWheel, 400, 150, 120}}, Steps{}},
        {"horizontal wheel over the share zone or the shelf header steps", "drop", 1.0,
         {{T0, Input::HWheel, 159, 150, 120}, {T0 + 400, Input::HWheel, 400, 129, 120}}, Steps{"next", "next"}},
        {"vertical wheel over the shelf's file strip steps", "drop", 1.0, {{T0, Input::Wheel, 400, 150, -120}},
         Steps{"next"}},
        {"home: both wheels only left of 340", "home", 1.0,
         {{T0, Input::Wheel, 340, 10, -120}, {T0 + 10, Input::HWheel, 340, 10, 120},
          {T0 + 20, Input::Wheel, 339, 10, -120}},
         Steps{"next"}},
        {"media: the vertical wheel only left of 350, the horizontal anywhere", "media", 1.0,
         {{T0, Input::Wheel, 350, 10, -120}, {T0 + 10, Input::HWheel, 600, 10, 120}}, Steps{"next"}},
        {"an ignored region adds nothing to the sums", "home", 1.0,
         {{T0, Input::Wheel, 500, 10, -60}, {T0 + 50, Input::Wheel, 10, 10, -60}}, Steps{}},
        {"other tabs take no vertical wheel", "calendar", 1.0,
         {{T0, Input::Wheel, 10, 10, -120}, {T0 + 10, Input::HWheel, 10, 10, 120}}, Steps{"next"}},
        {"a left swipe of 45 px with 20 px drift steps on", "clock", 1.0,
         {{T0, Input::Press, 200, 100}, {T0 + 50, Input::Move, 180, 110}, {T0 + 100, Input::Release, 155, 120}},
         Steps{"next"}},
        {"a right swipe steps back", "stats", 1.0, {{T0, Input::Press, 100, 100}, {T0 + 100, Input::Release, 140, 100}},
         Steps{"previous"}},
        {"55 px drift at release does nothing", "clock", 1.0,
         {{T0, Input::Press, 200, 100}, {T0 + 100, Input::Release, 155, 155}}, Steps{}},
        {"61 px drift during the drag cancels even when the pointer comes back", "clock", 1.0,
         {{T0, Input::Press, 200, 100}, {T0 + 50, Input::Move, 190, 161}, {T0 + 90, Input::Move, 170, 100},
          {T0 + 100, Input::Release, 150, 100}},
         Steps{}},
        {"39 px is too short", "clock", 1.0, {{T0, Input::Press, 200, 100}, {T0 + 100, Input::Release, 161, 100}},
         Steps{}},
        {"in the media panel a press at ly 140 starts no swipe", "media", 1.0,
         {{T0, Input::Press, 100, 140}, {T0 + 100, Input::Release, 20, 140}}, Steps{}},
        {"the drop panel swipes only over the share zone's top", "drop", 1.0,
         {{T0, Input::Press, 170, 50}, {T0 + 100, Input::Release, 100, 50}, {T0 + 200, Input::Press, 150, 50},
          {T0 + 300, Input::Release, 100, 50}},
         Steps{"next"}},
        {"regions are logical, distances physical: at scale 1.5 x 500 is lx 333", "home", 1.5,
         {{T0, Input::Press, 500, 100}, {T0 + 100, Input::Release, 458, 100}}, Steps{"next"}},
        {"a swipe within 300 ms of a wheel step is dropped", "clock", 1.0,
         {{T0, Input::Wheel, 10, 10, -120}, {T0 + 100, Input::Press, 200, 100}, {T0 + 200, Input::Release, 100, 100}},
         Steps{"next"}},
        {"a release without a press does nothing", "clock", 1.0, {{T0, Input::Release, 100, 100}}, Steps{}},
    };
    for (const Script& s : scripts) EXPECT_EQ(run(s), s.steps) << s.what;
}

// The time of the last step starts at 0, so a clock that also starts at 0 is inside the wait at
// once. At 300 the difference is exactly 300 and the step goes through: the wait excludes its
// upper end.
TEST(TabGestures, AClockBeforeTheEpochCountsFromZero) {
    std::uint64_t now = 0;
    TabGestures g([&] { return now; });
    EXPECT_FALSE(g.wheel(false, 10, 10, -120, "clock")) << "0 - 0 is within 300 ms of the (unset) last step";
    now = 300;
    // Comparing with true asks for a step and for the forward direction; an empty step and a step
    // back would both fail.
    EXPECT_EQ(g.wheel(false, 10, 10, -120, "clock"), true);
}

// The filter hands wheel and left-button events of its window to the
// recogniser, turns X11's horizontal sign round and consumes nothing.
TEST(TabGestureFilter, FeedsTheWindowsEventsWithoutTakingThem) {
    QWindow window;
    window.resize(744, 244);
    std::uint64_t now = T0;
    std::vector<bool> steps;
    std::string tab = "clock";
    auto* filter = new TabGestureFilter(&window, [&] { return tab; }, [&](bool next) { steps.push_back(next); },
                                        [&] { return now; });
    (void)filter;
    // A false return from eventFilter lets Qt pass the event on to the window, which is how the
    // filter listens without taking anything.
    auto send_wheel = [&](QPoint angle) {
        QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        EXPECT_FALSE(filter->eventFilter(&window, &e));
    };
    send_wheel(QPoint(0, -120));  // button 5: down, toward the user
    // Longer than the 300 ms wait, or the next wheel event would be dropped as too soon after this
    // step.
    now += 400;
    send_wheel(QPoint(120, 0));  // button 6: X11 says +x for a scroll to the left
    now += 400;
    // Qt reports in the last button argument what is still held after the event, so a release of
    // the only button has none there.
    auto send_mouse = [&](QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        EXPECT_FALSE(filter->eventFilter(&window, &e));
    };
    send_mouse(QEvent::MouseButtonPress, QPointF(200, 100));
    send_mouse(QEvent::MouseMove, QPointF(150, 100));
    send_mouse(QEvent::MouseButtonRelease, QPointF(100, 100));
    // The wheel down steps on, the horizontal +120 is turned into -120 and steps back, and the
    // swipe from 200 to 100 steps on.
    EXPECT_EQ(steps, (std::vector<bool>{true, false, true}));
}

}  // namespace
