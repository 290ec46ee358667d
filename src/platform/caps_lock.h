#pragma once
// The keyboard's caps lock toggle.
#include <optional>

namespace lumox::platform {

class CapsLock {
public:
    virtual ~CapsLock() = default;
    // Whether caps lock is on; empty when the keyboard state cannot be read
    // (no display).
    virtual std::optional<bool> is_on() = 0;
};

}  // namespace lumox::platform
