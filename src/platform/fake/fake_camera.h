#pragma once
#include "platform/camera.h"
#include "platform/fake/scripted_states.h"

namespace lumox::platform {

// Answers from a script of states, one per poll; the last one repeats.
class FakeCamera : public Camera, public ScriptedStates {
public:
    bool in_use() override { return next_state(); }
};

}  // namespace lumox::platform
