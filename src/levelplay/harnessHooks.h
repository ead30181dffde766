#pragma once
#include <string>

namespace kw {

class world;
class game;

// The level controller of the loaded main scene, or none.
game* findGame(const world& w);

// What a level button does: stores "level_number", takes the theme of the level's chapter, hides
// the front end and starts the level controller. False when no level controller is loaded or the
// level number is not 1 to 100.
bool startLevelForHarness(world& w, int level);

// Appends the level controller's dump fields as "key":value, pairs (each followed by a comma),
// enumerations by their names: gameState, level, levelStyle, graphicStyle, mapWidth,
// levelStartTileX, monsterCount, levelComplete, rewinding, rewindAvailable, rewindIndex,
// pauseState, timeScale, players, animating, grid, moves, par, best (0: no win stored), hint. Appends nothing when no controller is loaded.
void writeGameState(const world& w, std::string& json);

}  // namespace kw
