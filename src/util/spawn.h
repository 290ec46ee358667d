#pragma once
// Starting a worker thread that runs until it ends by itself (never joined).
// A thread that cannot be started is a fatal failure: the program cannot do
// its job without its workers.
#include <system_error>
#include <thread>
#include <utility>

#include "util/fatal.h"

namespace lumox {

template <class Fn>
void spawn_detached(Fn&& fn) {
    try {
        std::thread(std::forward<Fn>(fn)).detach();
    } catch (const std::system_error&) {
        fatal("failed to spawn thread");
    }
}

}  // namespace lumox
