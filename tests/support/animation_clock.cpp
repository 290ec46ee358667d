/*
 * Keeps nested clocks as a chain through outer_, with current_clock at the innermost and the outer
 * one uninstalled meanwhile. Clocks must therefore be destroyed in the reverse order of their
 * making.
 */
#include "support/animation_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace lumox::test {

namespace {
AnimationClock* current_clock = nullptr;
}  // namespace

AnimationClock::AnimationClock() : outer_(current_clock) {
    if (outer_) {
        elapsed_ = outer_->elapsed_;
        outer_->uninstall();
    }
    current_clock = this;
    install();
}

AnimationClock::~AnimationClock() {
    uninstall();
    current_clock = outer_;
    if (outer_) {
        outer_->elapsed_ = elapsed_;
        outer_->install();
    }
}

AnimationClock* AnimationClock::current() { return current_clock; }

void AnimationClock::advance_by(int ms) {
    // Animations start from the event loop, so it runs before each frame.
    QCoreApplication::processEvents();
    // The last frame takes the remainder: 40 ms runs as 16, 16 and 8.
    for (int left = ms; left > 0;) {
        const int step = std::min(left, 16);
        elapsed_ += step;
        left -= step;
        advance();
        QCoreApplication::processEvents();
    }
}

}  // namespace lumox::test
