#pragma once
#include <functional>
#include <string>

namespace kw {

class world;
class inputSystem;

// Registers every scene of the game with the world.
void registerGameScenes(world& w);
// Loads the main scene as the only one (it starts with the next step).
void startMainScene(world& w);

// `--level N`: starts level N right after start-up as its level button would. Empty on
// success, else the problem (the harness then stops with status 2).
std::string startLevel(world& w, int level);

// `--play MOVES`: a per-frame driver that feeds the moves as a player would; it returns false
// once every move is played and the game has settled. On failure `problem` says why and the
// driver is empty.
using playDriver = std::function<bool(world&, inputSystem&, long frame)>;
playDriver makePlayDriver(const std::string& moves, std::string& problem);

}  // namespace kw
