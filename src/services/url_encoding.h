#pragma once
// The URL and form encoding of the Google requests, and the reading of a
// query value from the sign-in redirect.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumox::services {

// Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); a space is
// %20, never "+".
std::string percent_encode(std::string_view text);

// application/x-www-form-urlencoded: key=value pairs, each side
// percent-encoded, joined with "&" in the given order.
std::string encode_form(const std::vector<std::pair<std::string, std::string>>& pairs);

// The decoded value of the first "key=value" piece of a raw query (the part
// after "?") whose key equals `key` byte for byte. Pieces without "=" are
// skipped. "+" decodes to a space, "%XX" to that byte; a "%" not followed by
// two hex digits stays a lone "%" and the two characters after it are
// dropped (a missing one counts as "0"). Invalid UTF-8 is replaced.
std::optional<std::string> query_param(std::string_view query, std::string_view key);

// The text with & < > " ' written as character references, for putting it
// into an HTML page.
std::string html_escape(std::string_view text);

}  // namespace lumox::services
