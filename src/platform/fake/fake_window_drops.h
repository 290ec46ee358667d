#pragma once
#include <QWindow>
#include <map>

#include "platform/window_drops.h"

namespace lumox::platform {

// Keeps each window's handler, for a test to drop and hand a reading to.
class FakeWindowDrops : public WindowDrops {
public:
    bool take_drops(QWindow* window, DropHandler handler) override {
        handlers[window] = std::move(handler);
        return true;
    }
    std::map<QWindow*, DropHandler> handlers;
};

}  // namespace lumox::platform
