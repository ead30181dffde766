#pragma once
#include <cstdint>

namespace kw {

// A colour with float channels 0..1, as tints and palette entries use.
struct colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const colour&, const colour&) = default;
    colour operator*(const colour& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

inline constexpr colour white{1, 1, 1, 1};
inline constexpr colour black{0, 0, 0, 1};

// One framebuffer or sprite pixel.
struct rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const rgba8&, const rgba8&) = default;
};

}  // namespace kw
