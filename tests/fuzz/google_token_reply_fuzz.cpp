// The token endpoint's reply to a code exchange or a refresh: whoever answers
// at that address decides its bytes. The reader gives a reply or an error,
// and the expiry made from any lifetime lies between now and a year on.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "services/google_token.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TokenResponseRead read = token_response_from_json(text);
    lumox::fuzz::require(read.response.has_value() == read.error.empty(), "a reply or an error, not both");
    if (!read.response) return 0;
    constexpr std::int64_t kNow = 1'750'000'000;
    const std::int64_t expires_at = token_expires_at(kNow, read.response->expires_in);
    lumox::fuzz::require(expires_at >= kNow - kExpiryMarginSeconds &&
                             expires_at <= kNow + kMaxTokenLifetimeSeconds - kExpiryMarginSeconds,
                         "the expiry lies between now and a year on");
    return 0;
}
