// native-shelf.json: a file in the user's folder that other programs can
// write. What the reader accepts is saved again at the next change, so the
// items written must read back as the same items.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "services/shelf.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto items = parse_shelf_json(text);
    if (!items) return 0;
    const auto again = parse_shelf_json(shelf_json(*items));
    lumox::fuzz::require(again && *again == *items, "a saved shelf reads back as the same items");
    return 0;
}
