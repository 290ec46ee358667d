#pragma once
// What a fuzz target does when an input breaks a property: say which and
// abort, so libFuzzer (or the corpus replay) keeps the input and fails.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lumox::fuzz {

inline void require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace lumox::fuzz
