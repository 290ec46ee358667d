#include "services/media_art.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QUrl>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>

#include "platform/platform.h"
#include "util/atomic_file.h"
#include "util/regular_file.h"
#include "util/text.h"

namespace lumox::services {
namespace fs = std::filesystem;
namespace {

// What identifies the art source: rewriting the copy is skipped while it is
// the same file with the same size and modification time.
struct ArtSource {
    std::string path;
    off_t size = 0;
    std::int64_t mtime_ns = 0;
    fs::path target;
    bool operator==(const ArtSource&) const = default;
};

std::mutex& art_mutex() {
    static std::mutex m;
    return m;
}
std::optional<ArtSource>& last_art() {
    static std::optional<ArtSource> s;
    return s;
}

// The cache folder is the program's own: any temporary file of a write that
// a kill interrupted in an earlier run is removed before the first write of
// this one.
void remove_stale_cache_temporaries(const fs::path& folder) {
    static std::once_flag once;
    std::call_once(once, [&] { (void)remove_stale_temporary_files(folder, {}, kStaleTemporaryAge); });
}

std::mutex& icon_mutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& icon_misses() {
    static std::set<std::string> s;
    return s;
}

}  // namespace

std::string save_art_to_file(const std::string& art_url, const std::string& file_name) {
    const QUrl url(QString::fromStdString(art_url));
    if (!url.isValid() || !url.isLocalFile()) return {};
    const std::string source = url.toLocalFile().toStdString();
    struct stat st {};
    // Only regular files: a FIFO or a device could block the poll or never end.
    if (source.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    if (st.st_size <= 0 || static_cast<std::size_t>(st.st_size) > max_art_bytes) return {};
    auto folders = platform::current().folders;
    if (!folders) return {};
    const fs::path target = folders->cache_dir() / file_name;
    const ArtSource key{source, st.st_size,
                        std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec, target};

    // Overlapping polls write one at a time.
    std::lock_guard lock(art_mutex());
    std::error_code ec;
    if (last_art() == key && fs::exists(target, ec)) return target.string();
    // Opened as a regular file again: the path may have become a FIFO
    // since the check above.
    FileRead read = read_regular_file(source, max_art_bytes);
    if (!read.ok() || read.bytes.empty()) return {};
    remove_stale_cache_temporaries(target.parent_path());
    if (!write_file_atomically(target, read.bytes)) return {};
    last_art() = key;
    return target.string();
}

std::string source_icon_file_name(const std::string& app_id) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(std::string(trim_ascii(app_id))), QCryptographicHash::Sha256).toHex();
    return "lumox_source_icon_" + digest.toStdString() + ".png";
}

std::string source_icon_for_app(const std::string& app_id) {
    const std::string id(trim_ascii(app_id));
    auto& platform = platform::current();
    auto folders = platform.folders;
    auto icons = platform.app_icons;
    if (!folders || !icons || id.empty()) return {};
    const fs::path target = folders->cache_dir() / source_icon_file_name(id);
    std::error_code ec;
    if (fs::exists(target, ec)) return target.string();
    {
        std::lock_guard lock(icon_mutex());
        if (icon_misses().count(id)) return {};
    }
    const QImage image = icons->icon_for(id);
    QByteArray png;
    if (!image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    remove_stale_cache_temporaries(target.parent_path());
    if (png.isEmpty() || !write_file_atomically(target, std::string_view(png.constData(), png.size()))) {
        std::lock_guard lock(icon_mutex());
        icon_misses().insert(id);
        return {};
    }
    return target.string();
}

}  // namespace lumox::services
