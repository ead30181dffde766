#pragma once
// A level that is not one of the shipped hundred: one the player made, or one a share code
// carried. Set it, then start the level (frontend::startCustomLevel): the game plays this layout
// in its theme, keeps no progress for it and goes back to `returnScreen` when the level is won or
// left. Then `active` is false again, so the next level started is a shipped one, but the rest
// stays: the screen gone back to can still offer to keep the level.

#include <string>
#include <string_view>
#include <vector>

#include "levelplay/staticVars.h"
#include "model/levelLayout.h"

namespace kw {

class world;

struct customLevel {
    bool active = false;
    levels::levelLayout layout;
    int theme = 0;             // 0 caves, 1 space, 2 egypt, 3 water, 4 spooky
    int par = 0;               // the proven shortest solution's length; 0: none
    std::string returnScreen;  // the front-end screen to go back to ("main", "editor", "myLevels")
    bool offerToKeep = false;  // a shared level, not among the player's own: the list asks once
};

customLevel& customLevelOf(world& w);
// Sets the world's custom level, active, for the next level start, not offered to keep.
void setCustomLevel(world& w, const levels::levelLayout& layout, int theme, int par,
                    std::string returnScreen);
// None when a shipped level is played. Readers such as the state dump hold a const world.
const customLevel* activeCustomLevel(const world& w);

// The front end's screen for a `returnScreen` name; an unknown name goes to the main screen.
staticVars::screenTypes returnScreenOf(std::string_view name);

// The layout as the level file's 88 cell codes.
std::vector<unsigned char> customLevelBytes(const customLevel& level);

}  // namespace kw
