#pragma once
// The island's shelf list from the shelf's items.
#include <QVariantList>
#include <vector>

#include "services/shelf.h"

namespace lumox::core {

// One row per item, in list order: id, name, path, size text and, for a
// picture whose file reads as an image, the file as its thumbnail.
QVariantList shelf_rows(const std::vector<services::ShelfItem>& items);

}  // namespace lumox::core
