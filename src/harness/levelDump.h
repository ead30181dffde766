#pragma once
#include <string>

namespace kw {

class world;
class game;
class jsonWriter;

// The level controller of the loaded main scene, or none.
game* findGame(const world& w);

// Writes the level controller's dump fields into the open object, enumerations by their names:
// gameState, level, levelStyle, graphicStyle, mapWidth, levelStartTileX, monsterCount,
// levelComplete, rewinding, rewindAvailable, rewindIndex, pauseState, timeScale, players,
// animating, grid, touchMarker, pauseTitle, moves, par, best (0: no win stored), hint. Writes nothing and
// returns false when no controller is loaded.
bool writeGameState(const world& w, jsonWriter& j);

}  // namespace kw
