#pragma once
// A clock for Qt Quick animations that moves only when a test moves it, so
// that what an animation shows after a given time does not depend on how
// busy the machine is. While one exists, every animation of this thread
// (Behaviors, transitions, animators run on the GUI thread) reads its time.
// One made while another lives takes over from it at the same time, and
// hands back, with the time it reached, when it goes.
#include <QAnimationDriver>

namespace lumox::test {

class AnimationClock : public QAnimationDriver {
public:
    AnimationClock();
    ~AnimationClock() override;

    // Moves the time on by ms in frames of at most 16 ms, letting events,
    // bindings and newly started animations run before each frame.
    void advance_by(int ms);
    qint64 elapsed() const override { return elapsed_; }
    // The clock the animations read now, if any.
    static AnimationClock* current();

private:
    AnimationClock* outer_;
    qint64 elapsed_ = 0;
};

}  // namespace lumox::test
