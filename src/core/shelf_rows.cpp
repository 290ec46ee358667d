#include "core/shelf_rows.h"

#include <QImageReader>
#include <QUrl>

#include "core/clock_texts.h"
#include "ui/island_rows.h"

namespace lumox::core {

QVariantList shelf_rows(const std::vector<services::ShelfItem>& items) {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) {
        ui::ShelfRow row;
        row.id = QString::fromStdString(item.id);
        row.name = QString::fromStdString(item.name);
        row.path = QString::fromStdString(item.path);
        row.size_text = QString::fromStdString(shelf_size_text(item.size));
        row.is_image = item.is_image;
        row.is_video = item.is_video;
        if (item.is_image) {
            // The header tells whether the file reads as an image; the
            // picture itself is decoded by the view that shows it.
            QImageReader reader(row.path);
            if (reader.canRead()) {
                row.has_thumbnail = true;
                row.thumbnail = QUrl::fromLocalFile(row.path).toString();
            }
        }
        rows.push_back(ui::to_row(row));
    }
    return rows;
}

}  // namespace lumox::core
