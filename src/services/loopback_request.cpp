/*
 * Splits the head of a browser's request into method, path and raw query, without decoding or
 * validating any of them.
 */
#include "services/loopback_request.h"

namespace lumox::services {

LoopbackRequest loopback_request(std::string_view head) {
    LoopbackRequest request;
    std::string_view line = head.substr(0, head.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return request;
    request.method = line.substr(0, first);
    const std::size_t second = line.find(' ', first + 1);
    // Without a second space the target runs to the end of the line: "GET /a?b=1" still gives path
    // "/a" and query "b=1".
    const std::string_view full =
        line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    const std::size_t question = full.find('?');
    request.path = full.substr(0, question);
    if (question != std::string_view::npos) request.query = full.substr(question + 1);
    return request;
}

}  // namespace lumox::services
