#pragma once
// The island's shelf list from the shelf's items.
#include <QVariantList>
#include <vector>

#include "services/shelf.h"
#include "services/shelf_thumbnails.h"

namespace lumox::core {

// One row per item, in list order: id, name, path, size text and, for a
// picture whose file reads as an image, the file as its thumbnail. Whether
// it reads comes from thumbnails (probed off the UI thread), so a picture
// shows its thumbnail from the first rows built after its probe.
QVariantList shelf_rows(const std::vector<services::ShelfItem>& items, services::ShelfThumbnails& thumbnails);
// The same with the island's thumbnails.
QVariantList shelf_rows(const std::vector<services::ShelfItem>& items);

}  // namespace lumox::core
