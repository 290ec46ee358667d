#pragma once
// TZ set for a scope, with the C library told of the change on the way in and
// on the way out (localtime_r reads TZ only when tzset() runs).
#include <ctime>
#include <memory>

#include "support/temp_dir.h"

namespace lumox::test {

class LocalZone {
public:
    explicit LocalZone(const char* zone) : env_(std::make_unique<ScopedEnv>("TZ", zone)) { tzset(); }
    ~LocalZone() {
        env_.reset();
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::unique_ptr<ScopedEnv> env_;
};

}  // namespace lumox::test
