#pragma once
// Whether the session's lock screen is up.
namespace lumox::platform {

class LockScreen {
public:
    virtual ~LockScreen() = default;
    // True while the session is locked. A session whose state cannot be
    // asked counts as not locked. May block for about a second at most.
    virtual bool is_locked() = 0;
};

}  // namespace lumox::platform
