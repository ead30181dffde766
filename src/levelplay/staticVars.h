#pragma once
#include <array>

#include "platform/core/colour.h"

namespace kw {

// State that outlives every scene reload, including the one after the game-complete screen: one
// per world (a service of it, see staticVarsOf), never a process-wide global. The palette is
// constant and shared.
struct staticVars {
    enum screenTypes {
        none = 0, main = 1, levelSelect = 2, credits = 3, options = 4, howToPlay = 5, editor = 6, myLevels = 7
    };

    enum colours {
        black, darkGrey, midGrey, lightBrown, white, red, pink, brown, orange, yellow, green, lightGreen,
        blue, purple, lightBlue, teal, kestaBlue16Bit, wennaYellow16Bit, numColours
    };

    int musicVolume = 0;
    int fxVolume = 0;
    screenTypes pendingScreen = main;
    static const std::array<colour, numColours> colourPalette;

    static colour getColour(colours c) { return colourPalette[c]; }
    float getMusicVolume() const { return static_cast<float>(musicVolume) / 100.0f; }
    float getFXVolume() const { return static_cast<float>(fxVolume) / 100.0f; }
};

}  // namespace kw
