#pragma once
// One worker thread that runs jobs in the order they were queued, started
// with the first job and then living as long as the process. Jobs of a
// named kind are not queued while one of that kind is waiting or running,
// so a slow job (a hung network read) never piles up copies of itself.
#include <cstddef>
#include <functional>
#include <memory>

namespace lumox {

class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues job under kind (>= 0) unless one of that kind is queued or
    // running; answers whether it was queued.
    bool post_once(int kind, std::function<void()> job);
    // Queues job unless max_waiting jobs are already waiting.
    bool post(std::function<void()> job, std::size_t max_waiting = 16);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace lumox
