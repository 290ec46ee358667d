#include "support/animation_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace lumox::test {

AnimationClock::AnimationClock() { install(); }

AnimationClock::~AnimationClock() { uninstall(); }

void AnimationClock::advance_by(int ms) {
    // Animations start from the event loop, so it runs before each frame.
    QCoreApplication::processEvents();
    for (int left = ms; left > 0;) {
        const int step = std::min(left, 16);
        elapsed_ += step;
        left -= step;
        advance();
        QCoreApplication::processEvents();
    }
}

}  // namespace lumox::test
