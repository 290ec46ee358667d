#pragma once
#include "platform/fake/scripted_states.h"
#include "platform/lock_screen.h"

namespace lumox::platform {

// Answers from a script of states, one per poll; the last one repeats.
class FakeLockScreen : public LockScreen, public ScriptedStates {
public:
    bool is_locked() override { return next_state(); }
};

}  // namespace lumox::platform
