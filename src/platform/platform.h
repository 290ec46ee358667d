#pragma once
// The facilities the system uses from the machine, one interface each. The
// program gets the Linux implementations; tests build a Platform of fakes.
#include <memory>

#include "platform/folders.h"

namespace lumox::platform {

struct Platform {
    std::shared_ptr<Folders> folders;
};

// The real facilities of this machine.
Platform linux_platform();

// The process-wide platform: the real one unless a test installed another.
Platform& current();
void install(Platform platform);

}  // namespace lumox::platform
