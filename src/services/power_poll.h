#pragma once
// The battery and charger state, read on a worker thread. A laptop's battery
// driver may wait on the embedded controller for tens of milliseconds; the
// one-second tick on the UI thread reads the last result instead, so the
// pill's animation never waits for it.
#include <memory>
#include <mutex>
#include <optional>

#include "platform/power.h"

namespace lumox::services {

class PolledPower : public platform::Power {
public:
    explicit PolledPower(std::shared_ptr<platform::Power> source) : source_(std::move(source)) {}
    // One read of the source, kept for read().
    void poll();
    // The last poll's result (empty before the first and while the state
    // cannot be read); never blocks on the source.
    std::optional<platform::PowerStatus> read() override;

private:
    std::shared_ptr<platform::Power> source_;
    std::mutex mutex_;
    std::optional<platform::PowerStatus> last_;
};

// Polls once now, then every second on a thread of its own for the rest of
// the process.
void start_power_poll(std::shared_ptr<PolledPower> power);

}  // namespace lumox::services
