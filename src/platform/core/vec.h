/*
 * Plain float vectors with the component-wise arithmetic that positions, scales and tweens are
 * computed with.
 */
#pragma once
#include <cmath>

namespace kw {

struct vec2 {
    float x = 0;
    float y = 0;
    // Compares exactly, with no tolerance; a vector holding a NaN is unequal even to itself.
    friend bool operator==(const vec2&, const vec2&) = default;
    vec2 operator+(vec2 o) const { return {x + o.x, y + o.y}; }
    vec2 operator-(vec2 o) const { return {x - o.x, y - o.y}; }
    vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const vec3&, const vec3&) = default;
    vec3 operator+(vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    vec3 operator-(vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

}  // namespace kw
