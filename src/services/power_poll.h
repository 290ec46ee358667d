#pragma once
// The battery and charger state, read on a worker thread. A laptop's battery
// driver may wait on the embedded controller for tens of milliseconds; the
// one-second tick on the UI thread reads the last result instead, so the
// pill's animation never waits for it.
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/power.h"

namespace lumox::services {

// A watch waits at most this long for the source to tell of a change (a
// source that is told of nothing is read every Power::change_poll_ms).
inline constexpr std::chrono::milliseconds kPowerWatchLongest{std::chrono::hours(1)};

class PolledPower : public platform::Power {
public:
    explicit PolledPower(std::shared_ptr<platform::Power> source) : source_(std::move(source)) {}
    // One read of the source, kept for read().
    void poll();
    // The last poll's result (empty before the first and while the state
    // cannot be read); never blocks on the source.
    std::optional<platform::PowerStatus> read() override;
    // The source's own wait.
    bool wait_for_change(std::chrono::milliseconds longest) override;

private:
    std::shared_ptr<platform::Power> source_;
    std::mutex mutex_;
    std::optional<platform::PowerStatus> last_;
};

// Polls once now, then, on a thread of its own for the rest of the process,
// again each time the source tells of a change.
void start_power_watch(std::shared_ptr<PolledPower> power);

}  // namespace lumox::services
