/*
 * Runs queued closures one after another on a single detached thread. The SerialWorker and the
 * thread share ownership of the state, whose mutex guards the queue, the busy kinds and both
 * flags. The first accepted job starts the thread; destroying the worker sets stopping, and jobs
 * still waiting are then dropped.
 */
#include "util/serial_worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "util/spawn.h"

namespace lumox {

struct SerialWorker::Shared {
    struct Job {
        int kind = -1;
        std::function<void()> run;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<int> busy_kinds;  // queued or running
    bool started = false;
    bool stopping = false;

    // The thread's body: it holds the shared state, so the worker object may
    // go while a job runs.
    static void run(const std::shared_ptr<Shared>& self) {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(self->mutex);
                // The condition is tested under the lock before sleeping, so a job queued before
                // the thread got here is not missed.
                self->wake.wait(lock, [&] { return self->stopping || !self->queue.empty(); });
                if (self->stopping) return;
                job = std::move(self->queue.front());
                self->queue.pop_front();
            }
            // Runs without the lock, so a job may post further jobs and a slow one does not hold
            // up callers.
            job.run();
            std::lock_guard lock(self->mutex);
            // The kind is released only after the job has returned, so a job that posts its own
            // kind while running is refused.
            if (job.kind >= 0) std::erase(self->busy_kinds, job.kind);
        }
    }

    // Called with the lock held.
    void start_locked(const std::shared_ptr<Shared>& self) {
        if (started) return;
        started = true;
        spawn_detached([self] { run(self); });
    }
};

SerialWorker::SerialWorker() : shared_(std::make_shared<Shared>()) {}

// Does not wait for a running job; the thread sees stopping when it next takes the lock to look
// for work.
SerialWorker::~SerialWorker() {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_all();
}

bool SerialWorker::post_once(int kind, std::function<void()> job) {
    std::lock_guard lock(shared_->mutex);
    auto& busy = shared_->busy_kinds;
    if (std::find(busy.begin(), busy.end(), kind) != busy.end()) return false;
    busy.push_back(kind);
    shared_->queue.push_back({kind, std::move(job)});
    shared_->start_locked(shared_);
    shared_->wake.notify_one();
    return true;
}

bool SerialWorker::post(std::function<void()> job, std::size_t max_waiting) {
    std::lock_guard lock(shared_->mutex);
    // Counts waiting jobs of both sorts, but not the one running, which has already left the
    // queue.
    if (shared_->queue.size() >= max_waiting) return false;
    shared_->queue.push_back({-1, std::move(job)});
    shared_->start_locked(shared_);
    shared_->wake.notify_one();
    return true;
}

}  // namespace lumox
