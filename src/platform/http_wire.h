#pragma once
// The bytes between the program and its HTTP helper process (lumox-http):
// one call in on the helper's standard input, one answer out on its standard
// output. The helper holds libcurl and the TLS libraries only while a
// request runs, so the program does not carry them for the rest of the day.
//
// Plain C++ without the toolkit: the helper is built from this file and the
// module alone. Every read is checked: a short or malformed frame decodes to
// nothing.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/http_module.h"

namespace lumox::platform {

inline constexpr const char* kHttpHelperFile = "lumox-http";

struct SplitUrlCall {
    std::string url;
};
using HttpCall = std::variant<std::vector<HttpTransfer>, SplitUrlCall>;

// The helper's answer: the outcomes of a transfer list, the parts of an
// address (none when the client cannot read it), or why it could not serve
// the call at all.
struct HttpHelperFailure {
    std::string error;
};
using HttpAnswer = std::variant<std::vector<HttpOutcome>, std::optional<UrlParts>, HttpHelperFailure>;

std::string encode_call(const HttpCall& call);
std::optional<HttpCall> decode_call(std::string_view bytes);
std::string encode_answer(const HttpAnswer& answer);
std::optional<HttpAnswer> decode_answer(std::string_view bytes);

}  // namespace lumox::platform
