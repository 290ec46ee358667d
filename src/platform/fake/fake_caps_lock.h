/*
 * Answers with whatever state holds at that moment and counts how often it was asked.
 */
#pragma once
#include "platform/caps_lock.h"

namespace lumox::platform {

class FakeCapsLock : public CapsLock {
public:
    std::optional<bool> state = false;
    int reads = 0;
    std::optional<bool> is_on() override {
        ++reads;
        return state;
    }
};

}  // namespace lumox::platform
