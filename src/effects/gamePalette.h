#pragma once
#include <array>

#include "platform/core/colour.h"

namespace kw {

// The game's sixteen colours and the two sisters' 16-bit colours: constant and shared.
struct gamePalette {
    enum colours {
        black,
        darkGrey,
        midGrey,
        lightBrown,
        white,
        red,
        pink,
        brown,
        orange,
        yellow,
        green,
        lightGreen,
        blue,
        purple,
        lightBlue,
        teal,
        kestaBlue16Bit,
        wennaYellow16Bit,
        numColours
    };

    static const std::array<colour, numColours> colourPalette;

    static colour getColour(colours c) { return colourPalette[c]; }
};

}  // namespace kw
