#pragma once
// Colours as the settings store them: texts of hash signs and hexadecimal
// digits, red, green and blue in the low 24 bits.
#include <cstdint>
#include <string_view>

namespace lumox {

struct RgbColor {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t alpha = 255;
    bool operator==(const RgbColor&) const = default;
    // 0xAARRGGBB, as QColor::fromRgba takes it.
    std::uint32_t argb() const {
        return (std::uint32_t{alpha} << 24) | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
};

// Leading "#" signs are skipped; the rest is read as an unsigned 32-bit
// hexadecimal number (an optional leading "+" is accepted) whose low 24 bits
// give red, green and blue. An empty rest, any other character or a value
// beyond 32 bits gives opaque white. The result is always opaque.
RgbColor parse_hex_color(std::string_view text);

}  // namespace lumox
