#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/input/inputCodes.h"

namespace kw {

// The script's names for the input codes, by enum value: the reader and the recorder share them
// so that whatever is recorded reads back as the same code.
inline constexpr const auto& keyNames = keyCodeNames;
// clang-format off
inline constexpr std::array<std::string_view, 15> padButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftStick", "rightStick", "leftShoulder", "rightShoulder",
    "dpadUp", "dpadDown", "dpadLeft", "dpadRight"};
// clang-format on
inline constexpr std::array<std::string_view, padAxisCount> padAxisNames = {
    "leftX", "leftY", "rightX", "rightY", "leftTrigger", "rightTrigger"};
inline constexpr std::array<std::string_view, 7> gameButtonNames = {"left", "right", "up",  "down",
                                                                    "fire", "pause", "hint"};
inline constexpr std::array<std::string_view, 6> uiCommandNames = {"up",    "down",   "left",
                                                                   "right", "submit", "back"};

template <std::size_t n>
std::optional<int> codeNamed(const std::array<std::string_view, n>& names, std::string_view name) {
    for (std::size_t i = 0; i < n; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

template <std::size_t n>
std::string_view nameOfCode(const std::array<std::string_view, n>& names, int code) {
    return code >= 0 && static_cast<std::size_t>(code) < n ? names[static_cast<std::size_t>(code)]
                                                           : "unknown";
}

}  // namespace kw
