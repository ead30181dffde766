/*
 * Writes the running game's state as JSON fields: level, rewind and pause data, players, moving
 * pieces, the grid and the move counts. writeGameState finds the game with findGame, writes the
 * plain fields itself and leaves the three arrays to helpers that read the same play field. It
 * adds to an object the caller has opened and only reads the game.
 */
#include "harness/levelDump.h"

#include <array>
#include <string>

#include "characters/player.h"
#include "harness/jsonWriter.h"
#include "levelplay/customLevel.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "model/levelAlphabet.h"
#include "model/parTable.h"
#include "pieces/mapObject.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"
#include "platform/storage/settingsStore.h"

namespace kw {

namespace {

// Bounds-checked lookup by enum value. A negative value turns into a huge index in the cast, so it
// also ends up as "unknown".
template <std::size_t n, class E>
const char* nameOf(const std::array<const char*, n>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < n ? names[i] : "unknown";
}

// This table and the ones below are indexed by enum value. Their order must follow the enums: a
// new value in the middle would shift the names after it without any error.
constexpr std::array<const char*, 7> gameStateNames = {"inactive", "loadingScene",  "creatingMap", "tidying",
                                                       "running",  "levelComplete", "pauseMenu"};
constexpr std::array<const char*, 6> levelStyleNames = {"caves", "space",  "egypt",
                                                        "water", "spooky", "frontend"};
constexpr std::array<const char*, 2> graphicStyleNames = {"c64", "amiga"};
constexpr std::array<const char*, 4> pauseStateNames = {"none", "restart", "quit", "menu"};
constexpr std::array<const char*, 10> animationNames = {
    "idle",    "sliding", "climbing_ladder", "dying",          "falling",
    "pushing", "kicking", "exitingLadder",   "enteringLadder", "pause"};
constexpr std::array<const char*, 9> tileTypeNames = {"blank", "ladder", "monster", "rock", "dirt",
                                                      "wall",  "ghost",  "kesta",   "wenna"};

// Writes both the tile and the world position, since a character between two tiles has a world
// position that the tile numbers alone can't show.
void writePlayers(const playField& f, jsonWriter& j) {
    j.key("players").beginArray();
    for (fieldCharacter* c : f.playerList) {
        player* p = &asPlayer(*c);
        const vec3 at = p->object().position();
        j.beginObject();
        j.field("name", p->isKesta ? "Kesta" : "Wenna").field("active", p->activePlayer);
        j.field("x", p->getTileX()).field("y", p->getTileY());
        j.field("worldX", at.x).field("worldY", at.y);
        j.field("anim", nameOf(animationNames, p->currentAnimation));
        j.endObject();
    }
    j.endArray();
}

void writeAnimating(const playField& f, jsonWriter& j) {
    j.key("animating").beginArray();
    for (const ref<fieldPiece>& entry : f.animatingObjects) {
        fieldPiece* piece = entry.get();
        // An entry may no longer refer to a piece; it is skipped, so the array can be shorter than
        // animatingObjects.
        if (!piece) continue;
        // Players are recognised by class and named by isKesta; tileType gives the name only for
        // the other pieces.
        const auto* character = dynamic_cast<const player*>(piece);
        const char* type =
            character ? (character->isKesta ? "kesta" : "wenna") : nameOf(tileTypeNames, piece->tileType);
        const vec3 at = piece->object().position();
        j.beginObject();
        j.field("type", type).field("worldX", at.x).field("worldY", at.y);
        j.field("anim", nameOf(animationNames, piece->currentAnimation));
        j.endObject();
    }
    j.endArray();
}

// In the level text alphabet, characters left out; no rows while no level is built.
void writeGrid(const playField& f, jsonWriter& j) {
    // Becomes true as soon as one cell holds a piece. Otherwise the loop below stops before its
    // first row and the grid is an empty array instead of rows of blanks.
    bool built = false;
    for (const auto& row : f.currentLevel())
        for (const fieldPiece* cell : row) built = built || cell;
    j.key("grid").beginArray();
    for (const auto& row : f.currentLevel()) {
        if (!built) break;
        std::string text;
        for (const fieldPiece* cell : row) {
            // An empty cell counts as type 0, the index named "blank" above, so it gets the same
            // character as a blank piece. A type beyond the alphabet is written as '.', which
            // keeps every row at one character per cell.
            const auto t = cell ? static_cast<std::size_t>(cell->tileType) : 0;
            text += t < pieceAlphabet.size() ? pieceAlphabet[t] : '.';
        }
        j.value(text);
    }
    j.endArray();
}

}  // namespace

// Looks the object up by the name "game", so renaming it in the scene would make every caller see
// no game.
game* findGame(const world& w) {
    sceneObject* holder = w.find("game");
    return holder ? holder->getComponent<game>() : nullptr;
}

// Returns false before writing anything when no game is found, so the caller's object is left as
// it was.
bool writeGameState(const world& w, jsonWriter& j) {
    const game* g = findGame(w);
    if (!g) return false;
    const playField& f = g->field();
    j.field("gameState", nameOf(gameStateNames, g->gameState));
    j.field("level", g->levelNumber);
    j.field("levelStyle", nameOf(levelStyleNames, f.levelStyle));
    j.field("graphicStyle", nameOf(graphicStyleNames, f.graphicStyle));
    j.field("mapWidth", f.mapWidth);
    j.field("levelStartTileX", f.levelStartTileX);
    j.field("monsterCount", f.monsterCount);
    j.field("levelComplete", g->levelComplete());
    j.field("rewinding", f.rewinding);
    j.field("rewindAvailable", f.rewindAvailable);
    j.field("rewindIndex", f.rewindIndex);
    j.field("pauseState", nameOf(pauseStateNames, g->pauseState));
    j.field("timeScale", w.time().timeScale());
    writePlayers(f, j);
    writeAnimating(f, j);
    writeGrid(f, j);
    // The sprite may be null or disabled; either way shown is false and alpha is written as 0,
    // whatever tint the sprite still has.
    const bool marker = g->touchSprite() && g->touchSprite()->isEnabled();
    j.key("touchMarker")
        .beginObject()
        .field("shown", marker)
        .field("alpha", marker ? g->touchSprite()->tint.a : 0.0f);
    j.endObject();
    // An empty string means the title is not visible, so the field is present in both cases.
    j.field("pauseTitle", g->pausedTitle && g->pausedTitle->activeInHierarchy() ? "PAUSED" : "");
    j.field("moves", f.moveCount);
    // Null unless a custom level is active. In that case par comes from the level itself,
    // otherwise from the table by level number.
    const customLevel* custom = activeCustomLevel(w);
    j.field("custom", custom != nullptr);
    j.field("par", custom ? custom->par : levels::parOf(g->levelNumber));
    // Looked up by level number alone, whether or not a custom level is active.
    j.field("best", storeOf(w).getInt(gameDefines::levelMovesKey(g->levelNumber)));
    j.field("hint", g->lastHint());
    return true;
}

}  // namespace kw
