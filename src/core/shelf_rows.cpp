#include "core/shelf_rows.h"

#include <QUrl>

#include "core/clock_texts.h"
#include "ui/island_rows.h"
#include "util/utf8.h"

namespace lumox::core {

QVariantList shelf_rows(const std::vector<services::ShelfItem>& items, services::ShelfThumbnails& thumbnails) {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    std::vector<std::string> pictures;
    for (const auto& item : items) {
        ui::ShelfRow row;
        row.id = QString::fromStdString(item.id);
        // The card shows one line: a line break in a dropped file's name
        // would show only its first part, as if it were another file.
        row.name = QString::fromStdString(one_line_outside_text(item.name));
        row.path = QString::fromStdString(item.path);
        row.size_text = QString::fromStdString(shelf_size_text(item.size));
        row.is_image = item.is_image;
        row.is_video = item.is_video;
        if (item.is_image) {
            // Answered on a worker thread: the file is never opened here.
            pictures.push_back(item.path);
            if (thumbnails.reads_as_image(item.path).value_or(false)) {
                row.has_thumbnail = true;
                row.thumbnail = QUrl::fromLocalFile(row.path).toString();
            }
        }
        rows.push_back(ui::to_row(row));
    }
    thumbnails.keep_only(pictures);
    return rows;
}

QVariantList shelf_rows(const std::vector<services::ShelfItem>& items) {
    return shelf_rows(items, services::shelf_thumbnails());
}

}  // namespace lumox::core
