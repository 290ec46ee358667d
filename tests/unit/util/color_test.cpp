/*
 * Runs a table of texts through the hex colour parser and compares all four channels, with
 * unusable text expected to give opaque white.
 */
#include <gtest/gtest.h>

#include "util/color.h"

using lumox::parse_hex_color;
using lumox::RgbColor;

TEST(ParseHexColor, Table) {
    const RgbColor white{255, 255, 255, 255};
    // Short text is read as a plain number, not as doubled digits: "#123" is 0x000123, so red is
    // 0, green 0x01 = 1 and blue 0x23 = 35.
    struct Case {
        const char* text;
        RgbColor expected;
    } cases[] = {
        {"#0066FF", {0, 102, 255, 255}},
        {"##0066FF", {0, 102, 255, 255}},
        {"0066FF", {0, 102, 255, 255}},
        {"#0066ff", {0, 102, 255, 255}},
        {"#123", {0, 1, 35, 255}},
        {"00000000FF", {0, 0, 255, 255}},   // leading zeros, value 255
        {"#FF112233", {0x11, 0x22, 0x33, 255}},  // high bits ignored, still opaque
        {"#+0000FF", {0, 0, 255, 255}},
        {"", white},
        {"#", white},
        {"red", white},
        {"1FFFFFFFF", white},  // beyond 32 bits
        {"#00 66FF", white},
        {"#-1", white},
        {"#+", white},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_hex_color(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(parse_hex_color("#0066FF").argb(), 0xFF0066FFu);
}
