/*
 * Counts open brackets in one pass, passing over those in strings, and stops at the first one
 * beyond the limit.
 */
#include "util/json_nesting.h"

namespace lumox {

bool json_nesting_at_most(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string json_too_deep_text(int max_depth) {
    return "JSON nested deeper than " + std::to_string(max_depth) + " levels";
}

}  // namespace lumox
