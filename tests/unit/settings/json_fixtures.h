#pragma once
// Small JSON texts and documents that the settings tests build.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "settings/json_text.h"

namespace lumox::settings::test {

// The document of a text the test itself wrote; a text that does not parse
// fails the test.
inline Document json(const char* text) {
    auto doc = parse_document(text);
    EXPECT_TRUE(doc) << text;
    return doc ? *doc : Document();
}

// `depth` arrays, each inside the one before: "[[[]]]" for 3.
inline std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace lumox::settings::test
