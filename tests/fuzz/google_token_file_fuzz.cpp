// google_calendar.json in the settings folder: another program of the user
// can write it. A record the reader takes is written back at the next
// refresh, and what is written must read back as the same record.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "services/google_token.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TokenRead read = token_from_json(text);
    lumox::fuzz::require(read.token.has_value() == read.error.empty(), "a record or an error, not both");
    if (!read.token) return 0;
    const TokenRead again = token_from_json(token_to_json(*read.token));
    lumox::fuzz::require(again.token && *again.token == *read.token, "a written record reads back the same");
    return 0;
}
