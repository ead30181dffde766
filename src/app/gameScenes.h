#pragma once
#include <string>

namespace kw {

class world;

// Registers every scene of the game with the world.
void registerGameScenes(world& w);
// Loads the main scene as the only one (it starts with the next step).
void startMainScene(world& w);

// `--level N`: starts level N right after start-up as its level button would. Empty on
// success, else the problem (the harness then stops with status 2).
std::string startLevel(world& w, int level);
// `--code CODE` and the web's `#level=CODE` link: plays the level of a share code right after
// start-up; leaving it goes to the player's levels, where it can be kept. Empty on success, else
// the problem.
std::string startCode(world& w, const std::string& code);

}  // namespace kw
