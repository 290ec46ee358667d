/*
 * Writes the settings bytes either in the caller's thread or through one detached worker, and
 * reports the outcome to the status line, failures also to the log. The worker takes documents
 * from a single slot, so a newer one replaces one that still waits. Sequence numbers tie both
 * sides together: a flush waits until the number last written reaches the number last handed over.
 */
#include "settings/file_writer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "settings/file_status.h"
#include "settings/writer.h"
#include "util/log.h"

namespace lumox::settings {
namespace fs = std::filesystem;
namespace {

// Writes now and says how it went: the error line with the system's reason,
// and the settings window's line.
void write_and_report(const fs::path& path, const std::string& bytes) {
    const WriteResult written = write_settings_file_now(path, bytes);
    if (!written) log_error("[SETTINGS-ERROR] Failed to write " + path.string() + ": " + written.reason());
    report_settings_file_write(path, written);
}

struct Pending {
    fs::path path;
    std::string bytes;
    std::uint64_t sequence = 0;
};

class BackgroundWriter {
public:
    void hand_over(fs::path path, std::string bytes) {
        {
            std::lock_guard lock(mutex_);
            // With 1 being written and 2 waiting, handing over 3 drops 2; once 3 is written,
            // written_ is 3 and a flush that waited for 2 is satisfied as well.
            pending_ = Pending{std::move(path), std::move(bytes), ++handed_};
            if (!started_) {
                started_ = true;
                // Lives as long as the process, like the other worker threads.
                std::thread([this] { run(); }).detach();
            }
        }
        wake_.notify_one();
    }

    bool flush() {
        std::unique_lock lock(mutex_);
        // Gives false after five seconds; before the first hand-over 0 >= 0 holds at once.
        return done_.wait_for(lock, std::chrono::seconds(5), [this] { return written_ >= handed_; });
    }

private:
    void run() {
        for (;;) {
            Pending job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return pending_.has_value(); });
                job = std::move(*pending_);
                pending_.reset();
            }
            // Runs without the lock, so hand_over does not wait for the disk.
            write_and_report(job.path, job.bytes);
            {
                std::lock_guard lock(mutex_);
                // Set after a failed write too, and after its report, so a finished flush finds
                // the status line up to date.
                written_ = job.sequence;
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<Pending> pending_;
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    bool started_ = false;
};

std::atomic<bool> in_background{false};

BackgroundWriter& background() {
    static BackgroundWriter* writer = new BackgroundWriter;  // never destroyed under its thread
    return *writer;
}

}  // namespace

void write_settings_in_background(bool on) {
    // The flush must come before the flag is cleared: with the flag off, flush_settings_writes
    // returns true without waiting.
    if (!on) (void)flush_settings_writes();
    in_background = on;
}

void write_settings_file(const fs::path& path, std::string bytes) {
    if (in_background) {
        background().hand_over(path, std::move(bytes));
        return;
    }
    write_and_report(path, bytes);
}

bool flush_settings_writes() { return !in_background || background().flush(); }

}  // namespace lumox::settings
