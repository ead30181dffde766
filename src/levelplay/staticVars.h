#pragma once
#include "effects/gamePalette.h"

namespace kw {

// State that outlives every scene reload, including the one after the game-complete screen: one
// per world (a service of it, see staticVarsOf), never a process-wide global. The palette it
// names its colours by is constant and shared.
struct staticVars : gamePalette {
    enum screenTypes {
        none = 0,
        main = 1,
        levelSelect = 2,
        credits = 3,
        options = 4,
        howToPlay = 5,
        editor = 6,
        myLevels = 7
    };

    int musicVolume = 0;
    int fxVolume = 0;
    screenTypes pendingScreen = main;
    float getMusicVolume() const { return static_cast<float>(musicVolume) / 100.0f; }
    float getFXVolume() const { return static_cast<float>(fxVolume) / 100.0f; }
};

}  // namespace kw
