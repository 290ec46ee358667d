#pragma once
// How often one window is restacked before it is left where it is. A window
// manager or another client that puts its window back over the one raised
// (or under the one lowered) each time would have the two restack each
// other for ever; people raise windows far more slowly than that. A window
// restacked `most` times within `span` is given up on until it is kept
// afresh.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

namespace lumox::platform {

class RestackBound {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    enum class Verdict {
        restack,     // within the bound: counted
        give_up,     // the first restack over it: say so once
        left_alone,  // given up on before
    };

    RestackBound(int most, std::chrono::milliseconds span, Clock clock = [] { return std::chrono::steady_clock::now(); });

    // For a restack of the window that is about to be made.
    Verdict ask(std::uint32_t window);
    // The window is kept afresh (or gone): counted from nothing again.
    void forget(std::uint32_t window);

private:
    struct Record {
        std::deque<std::chrono::steady_clock::time_point> times;  // the last `most` restacks
        bool given_up = false;
    };
    int most_;
    std::chrono::milliseconds span_;
    Clock clock_;
    std::unordered_map<std::uint32_t, Record> records_;
};

}  // namespace lumox::platform
