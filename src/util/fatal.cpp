#include "util/fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "util/log.h"

namespace lumox {
namespace {
std::atomic<void (*)()> exit_step{nullptr};
}  // namespace

void set_exit_step(void (*step)()) { exit_step = step; }

void fatal(std::string_view message) {
    log_error(message);
    exit_now(1);
}

void exit_now(int code) {
    if (auto step = exit_step.exchange(nullptr)) step();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

}  // namespace lumox
