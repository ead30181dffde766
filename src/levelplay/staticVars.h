#pragma once
#include <array>

#include "platform/core/colour.h"

namespace kw {

// Process-wide state: outlives every scene reload, including the one after the game-complete screen.
struct staticVars {
    enum screenTypes { none = 0, main = 1, levelSelect = 2, credits = 3, options = 4, howToPlay = 5 };

    enum colours {
        black, darkGrey, midGrey, lightBrown, white, red, pink, brown, orange, yellow, green, lightGreen,
        blue, purple, lightBlue, teal, kestaBlue16Bit, wennaYellow16Bit, numColours
    };

    static inline int musicVolume = 0;
    static inline int fxVolume = 0;
    static inline screenTypes pendingScreen = main;
    static const std::array<colour, numColours> colourPalette;

    static colour getColour(colours c) { return colourPalette[c]; }
    static float getMusicVolume() { return static_cast<float>(musicVolume) / 100.0f; }
    static float getFXVolume() { return static_cast<float>(fxVolume) / 100.0f; }
};

}  // namespace kw
