#pragma once
// Keeping the machine (and optionally the display) awake.
#include <memory>
#include <string>

namespace lumox::platform {

// A held request; destroying it releases it.
class Inhibition {
public:
    virtual ~Inhibition() = default;
    // True when every part of the request was granted (the system one and,
    // when asked for, the display one).
    virtual bool complete() const = 0;
    // True when at least one part is held.
    virtual bool held() const = 0;
    // Why the parts that are missing were not granted, one clause per part
    // ("sleep: org.freedesktop.DBus.Error.AccessDenied: denied"); empty when
    // complete.
    virtual std::string refusal() const = 0;
};

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    // Asks the system not to sleep, and also not to blank or lock the display
    // when keep_display. Parts that could not be granted are missing from the
    // result (see Inhibition::complete); never null. May block for about a
    // second per part at most.
    virtual std::unique_ptr<Inhibition> inhibit(bool keep_display) = 0;
};

}  // namespace lumox::platform
