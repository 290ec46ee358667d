#pragma once
// Whether each picture on the shelf reads as an image. The island's shelf
// rows are built on the UI thread (every tick and after a drop) and must
// never open a file that native-shelf.json names: a FIFO blocks its opener
// until someone writes into it, a hung network mount for minutes. So the
// first bytes of each path are read once, on a worker thread, and the rows
// take the answers known so far; a row whose bytes are still out shows no
// thumbnail until the rows are built again.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumox::services {

inline constexpr std::size_t kMaxThumbnailFileBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t kImageHeadBytes = 4096;

// The first kImageHeadBytes of path when it is a regular file of at most
// kMaxThumbnailFileBytes; none otherwise. Opens the file (no toolkit call,
// so a worker still reading when the program ends harms nothing): worker
// threads only.
std::optional<std::string> read_image_head(const std::string& path);
// Whether those bytes begin a picture in a format the toolkit decodes.
// Memory only.
bool head_reads_as_image(const std::string& head);
// Both, for one file.
bool file_reads_as_image(const std::string& path);

class ShelfThumbnails {
public:
    using ReadHead = std::function<std::optional<std::string>(const std::string& path)>;
    // Runs a job on a thread of its own (tests run it when they like).
    using StartWorker = std::function<void(std::function<void()> job)>;

    ShelfThumbnails();
    ShelfThumbnails(ReadHead read_head, StartWorker start);

    // The answer for path once its bytes are in; until then none, and the
    // path is queued for the worker (one worker at a time, started here).
    std::optional<bool> reads_as_image(const std::string& path);
    // Forgets the answers of every path not in paths (the shelf changed).
    void keep_only(const std::vector<std::string>& paths);
    // Called on the worker, with no lock held, each time a file's bytes are
    // in: the next reads_as_image of that path answers.
    void on_answer_ready(std::function<void()> listener);

    struct Shared;

private:
    static void run_worker(const std::shared_ptr<Shared>& shared);
    std::shared_ptr<Shared> shared_;
};

// The one the island's rows use.
ShelfThumbnails& shelf_thumbnails();

}  // namespace lumox::services
