#include "util/fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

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
    // One way out at a time: a second thread that ends the process (a lost
    // display is noticed by several) waits here until the first has run the
    // exit step and ended it.
    static std::recursive_mutex one_at_a_time;
    one_at_a_time.lock();
    if (auto step = exit_step.exchange(nullptr)) step();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

}  // namespace lumox
