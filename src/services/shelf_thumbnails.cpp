/*
 * Finds out whether shelf paths hold pictures, reading on a worker and judging on the thread that
 * asks. The first question about a path queues it and gets no answer. One worker at a time drains
 * the queue, stores the bytes it read and calls the listener; the next question judges those bytes
 * in memory and keeps the result. Queue, bytes, answers and the running flag share one mutex,
 * which is free while a file is read and while the listener runs.
 */
#include "services/shelf_thumbnails.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "util/regular_file.h"
#include "util/spawn.h"

namespace lumox::services {

std::optional<std::string> read_image_head(const std::string& path) {
    const int fd = open_regular_file(path);
    if (fd < 0) return std::nullopt;
    // The size is taken from the open descriptor, so it belongs to the very file read below even
    // if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > kMaxThumbnailFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string head(kImageHeadBytes, '\0');
    std::size_t done = 0;
    // One read may bring fewer bytes than asked, so reading goes on until the head is full, the
    // file ends or an error comes. A file of 100 bytes gives 100, then 0, and the head shrinks to
    // 100.
    while (done < head.size()) {
        const ssize_t n = ::read(fd, head.data() + done, head.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.resize(done);
    return head;
}

bool head_reads_as_image(const std::string& head) {
    QByteArray bytes = QByteArray::fromStdString(head);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The header tells whether the file reads as an image; the picture
    // itself is decoded by the view that shows it.
    return QImageReader(&buffer).canRead();
}

bool file_reads_as_image(const std::string& path) {
    const auto head = read_image_head(path);
    return head && head_reads_as_image(*head);
}

struct ShelfThumbnails::Shared {
    ReadHead read_head;
    StartWorker start;
    std::mutex mutex;
    std::map<std::string, std::optional<std::string>> heads;  // read, not yet judged
    std::map<std::string, bool> answers;
    std::deque<std::string> queue;
    // Paths waiting in the queue or being read right now; this is what keeps a path from being
    // queued twice.
    std::set<std::string> queued;
    bool worker_running = false;
    std::function<void()> answer_ready;
};

ShelfThumbnails::ShelfThumbnails()
    : ShelfThumbnails(read_image_head, [](std::function<void()> job) { spawn_detached(std::move(job)); }) {}

ShelfThumbnails::ShelfThumbnails(ReadHead read_head, StartWorker start) : shared_(std::make_shared<Shared>()) {
    shared_->read_head = std::move(read_head);
    shared_->start = std::move(start);
}

std::optional<bool> ShelfThumbnails::reads_as_image(const std::string& path) {
    std::unique_lock lock(shared_->mutex);
    if (auto it = shared_->answers.find(path); it != shared_->answers.end()) return it->second;
    // A file that could not be read has an entry without bytes. It is judged as no image, and that
    // answer stays until keep_only drops it.
    if (auto it = shared_->heads.find(path); it != shared_->heads.end()) {
        // Judged here, from memory: the worker never calls the toolkit.
        const bool image = it->second && head_reads_as_image(*it->second);
        shared_->heads.erase(it);
        shared_->answers[path] = image;
        return image;
    }
    if (!shared_->queued.insert(path).second) return std::nullopt;
    shared_->queue.push_back(path);
    if (shared_->worker_running) return std::nullopt;
    shared_->worker_running = true;
    // The flag is set before the lock goes, so a second caller cannot start another worker. The
    // lock goes before the start because a StartWorker may run the job at once on this thread, and
    // run_worker takes the same mutex.
    lock.unlock();
    // The worker holds the shared part, not this object.
    shared_->start([shared = shared_] { run_worker(shared); });
    return std::nullopt;
}

// The queue is left alone: a path dropped while it waits is still read, and its bytes stay until
// the next call.
void ShelfThumbnails::keep_only(const std::vector<std::string>& paths) {
    const std::set<std::string> keep(paths.begin(), paths.end());
    std::lock_guard lock(shared_->mutex);
    std::erase_if(shared_->answers, [&](const auto& answer) { return !keep.count(answer.first); });
    std::erase_if(shared_->heads, [&](const auto& head) { return !keep.count(head.first); });
}

void ShelfThumbnails::run_worker(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::string path;
        {
            std::lock_guard lock(shared->mutex);
            if (shared->queue.empty()) {
                // Cleared under the lock that saw the queue empty, so a path added afterwards
                // starts a new worker instead of waiting for one that has left.
                shared->worker_running = false;
                return;
            }
            path = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        std::optional<std::string> head = shared->read_head(path);  // no lock held: it may take long
        std::function<void()> answer_ready;
        {
            // Bytes in and queued mark out happen under one lock; a question falling between them
            // could queue the path for a second read. The listener is copied here and called
            // unlocked, so it may call reads_as_image itself.
            std::lock_guard lock(shared->mutex);
            shared->heads[path] = std::move(head);
            shared->queued.erase(path);
            answer_ready = shared->answer_ready;
        }
        if (answer_ready) answer_ready();
    }
}

// The worker calls a copy, so the previous listener may still run once after this returns.
void ShelfThumbnails::on_answer_ready(std::function<void()> listener) {
    std::lock_guard lock(shared_->mutex);
    shared_->answer_ready = std::move(listener);
}

ShelfThumbnails& shelf_thumbnails() {
    static ShelfThumbnails thumbnails;
    return thumbnails;
}

}  // namespace lumox::services
