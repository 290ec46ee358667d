/*
 * Finds and loads an application's picture, trying one place after another until a file decodes.
 * icon_for reduces the id to a plain name, takes the icon name from the first desktop entry found,
 * and falls back to the id itself. An absolute name is loaded directly, while a plain one is
 * looked up under the data folders, whose order gives their priority. A null image means that
 * nothing usable was found.
 */
#include "platform/linux/desktop_icons.h"

#include <QImageReader>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace lumox::platform {
namespace fs = std::filesystem;
namespace {

// Ids and icon names come from other programs: only plain names may become
// parts of a path, so "../x" or "a/b" never leaves the icon folders.
bool is_plain_name(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name) {
        // Compared by ASCII ranges rather than isalnum, so the answer does not depend on the
        // locale.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_' || c == '+';
        if (!ok) return false;
    }
    return true;
}

bool is_file(const fs::path& p) {
    std::error_code ec;
    // With the error code overload, an unreadable or missing path counts as no file instead of
    // throwing.
    return fs::is_regular_file(p, ec);
}

// The Icon value of the [Desktop Entry] group, empty when there is none.
std::string desktop_icon(const fs::path& desktop_file) {
    std::ifstream in(desktop_file);
    std::string line;
    bool in_entry = false;
    while (std::getline(in, line)) {
        // Files with CRLF line ends would otherwise fail the exact group comparison and leave a
        // carriage return in the icon name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Any other group header switches this off again, so the Icon key of a "[Desktop
            // Action ...]" group is not taken.
            in_entry = line == "[Desktop Entry]";
            continue;
        }
        if (!in_entry || line.rfind("Icon", 0) != 0) continue;
        std::size_t i = 4;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size() || line[i] != '=') continue;  // e.g. "Icon[de]=" or "IconTheme="
        ++i;
        while (i < line.size() && line[i] == ' ') ++i;
        return line.substr(i);
    }
    return {};
}

QImage load_picture(const fs::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    const QSize size = reader.size();
    // The size comes from the reader before decoding, so a large picture is scaled as it is read:
    // 512x256 becomes 256x128. A picture whose size is unknown is asked for at 128x128.
    if (size.isValid() && (size.width() > DesktopIcons::max_icon_size || size.height() > DesktopIcons::max_icon_size))
        reader.setScaledSize(size.scaled(DesktopIcons::max_icon_size, DesktopIcons::max_icon_size, Qt::KeepAspectRatio));
    else if (!size.isValid() || file.extension() == ".svg")
        reader.setScaledSize(QSize(128, 128));
    return reader.read();
}

}  // namespace

std::vector<fs::path> xdg_data_dirs() {
    std::vector<fs::path> dirs;
    // A relative path counts as unset here, and HOME is tried instead.
    if (const char* home_data = std::getenv("XDG_DATA_HOME"); home_data && fs::path(home_data).is_absolute())
        dirs.emplace_back(home_data);
    else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        dirs.push_back(fs::path(home) / ".local/share");
    std::string list = "/usr/local/share:/usr/share";
    if (const char* env = std::getenv("XDG_DATA_DIRS"); env && *env) list = env;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t colon = list.find(':', start);
        // Empty and relative parts are dropped: "/a::b:/c" gives /a and /c.
        const std::string part = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!part.empty() && fs::path(part).is_absolute()) dirs.emplace_back(part);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return dirs;
}

DesktopIcons::DesktopIcons(std::vector<fs::path> data_dirs) : data_dirs_(std::move(data_dirs)) {
    if (data_dirs_.empty()) data_dirs_ = xdg_data_dirs();
}

QImage DesktopIcons::icon_for(const std::string& app_id_in) {
    std::string app_id = app_id_in;
    // "foo.desktop" becomes "foo"; the bare text ".desktop" has nothing before the suffix and
    // stays as it is.
    if (app_id.size() > 8 && app_id.compare(app_id.size() - 8, 8, ".desktop") == 0) app_id.resize(app_id.size() - 8);
    if (!is_plain_name(app_id)) return {};

    // 1. The desktop entry names the icon (a theme name or an absolute file).
    std::string icon;
    for (const fs::path& dir : data_dirs_) {
        const fs::path entry = dir / "applications" / (app_id + ".desktop");
        if (is_file(entry)) {
            icon = desktop_icon(entry);
            // The first folder with an entry decides, even if that entry has no Icon key, so a
            // user's entry hides the system's.
            break;
        }
    }
    if (icon.empty()) icon = app_id;
    if (fs::path(icon).is_absolute()) {
        if (is_file(icon)) return load_picture(icon);
        // An absolute file that is missing ends the search; there is no name to look up in the
        // theme.
        return {};
    }
    if (!is_plain_name(icon)) return {};

    // 2. The hicolor theme, the largest bitmap first, then the scalable one.
    static const char* const sizes[] = {"256x256", "128x128", "96x96", "64x64", "48x48", "scalable",
                                        "512x512", "32x32",   "24x24", "22x22", "16x16"};
    // Size is the outer loop and so outranks the folder: a 256x256 icon in the last folder beats a
    // 48x48 one in the first. 512x512 comes after the scalable folder.
    for (const char* size : sizes) {
        for (const fs::path& dir : data_dirs_) {
            for (const char* ext : {".png", ".svg"}) {
                const fs::path file = dir / "icons" / "hicolor" / size / "apps" / (icon + ext);
                if (is_file(file)) {
                    QImage image = load_picture(file);
                    // A file that does not decode is passed over, and the search goes on with the
                    // next candidate.
                    if (!image.isNull()) return image;
                }
            }
        }
    }
    // 3. The old pixmaps folder.
    for (const fs::path& dir : data_dirs_) {
        for (const char* ext : {".png", ".svg", ".xpm"}) {
            const fs::path file = dir / "pixmaps" / (icon + ext);
            if (is_file(file)) {
                QImage image = load_picture(file);
                if (!image.isNull()) return image;
            }
        }
    }
    return {};
}

}  // namespace lumox::platform
