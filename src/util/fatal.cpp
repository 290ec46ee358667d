#include "util/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "util/log.h"

namespace lumox {

void fatal(std::string_view message) {
    log_error(message);
    exit_now(1);
}

void exit_now(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

}  // namespace lumox
