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

}  // namespace kw
