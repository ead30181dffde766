/*
 * Lets a harness start a level and read the game's state as text. Both entry points reach the
 * controller through findGame, which looks for the object named "game". startLevelForHarness
 * prepares what startGame expects and leaves the loading to later updates, so the level is not yet
 * playable when it returns. writeGameState only reads, appending JSON fields through put; the
 * players, pieces and grid are built as nested arrays by their own helpers.
 */
#include "levelplay/harnessHooks.h"

#include <array>
#include <cstdio>

#include "characters/player.h"
#include "frontend/chapterTable.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "model/parTable.h"
#include "pieces/mapObject.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"
#include "platform/storage/settingsStore.h"

namespace kw {

namespace {

// Looks a name up by the enumeration's value, so each table below must keep its enumeration's
// order. A value past the end gives "unknown"; a negative one does too, as it becomes a huge
// index.
template <std::size_t n, class E>
const char* nameOf(const std::array<const char*, n>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < n ? names[i] : "unknown";
}

constexpr std::array<const char*, 7> gameStateNames = {"inactive", "loadingScene", "creatingMap", "tidying",
                                                       "running",  "levelComplete", "pauseMenu"};
constexpr std::array<const char*, 6> levelStyleNames = {"caves", "space", "egypt", "water", "spooky", "frontend"};
constexpr std::array<const char*, 2> graphicStyleNames = {"c64", "amiga"};
constexpr std::array<const char*, 4> pauseStateNames = {"none", "restart", "quit", "menu"};
constexpr std::array<const char*, 10> animationNames = {"idle",    "sliding", "climbing_ladder", "dying",
                                                        "falling", "pushing", "kicking",         "exitingLadder",
                                                        "enteringLadder", "pause"};
constexpr std::array<const char*, 9> tileTypeNames = {"blank", "ladder", "monster", "rock", "dirt",
                                                      "wall",  "ghost",  "kesta",   "wenna"};
// The level text alphabet, by tileTypes value; characters are never in the grid.
constexpr std::array<char, 9> gridLetters = {'.', 'H', 'M', 'O', '%', '#', 'G', '.', '.'};

// raw must already be JSON: strings go through quoted first, which escapes nothing and so suits
// only text without quotes or backslashes.
void put(std::string& json, const char* key, const std::string& raw) {
    json += '"';
    json += key;
    json += "\":";
    json += raw;
    json += ',';
}

std::string quoted(const char* s) { return std::string("\"") + s + '"'; }

// Nine significant digits are enough to tell any two float values apart.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string playersJson(const game& g) {
    std::string out = "[";
    for (player* p : g.playerList) {
        // Longer than the opening bracket means an entry has been written, so a comma is due.
        if (out.size() > 1) out += ',';
        const vec3 at = p->object().position();
        out += "{\"name\":" + quoted(p->isKesta ? "Kesta" : "Wenna") + ",\"active\":" + boolean(p->activePlayer) +
               ",\"x\":" + std::to_string(p->getTileX()) + ",\"y\":" + std::to_string(p->getTileY()) +
               ",\"worldX\":" + number(at.x) + ",\"worldY\":" + number(at.y) +
               ",\"anim\":" + quoted(nameOf(animationNames, p->currentAnimation)) + "}";
    }
    return out + "]";
}

std::string animatingJson(const game& g) {
    std::string out = "[";
    for (const ref<mapObject>& entry : g.animatingObjects) {
        mapObject* piece = entry.get();
        // An entry may refer to no piece any more. Such entries are skipped, which is why the
        // comma depends on the text so far and not on the position in the list.
        if (!piece) continue;
        if (out.size() > 1) out += ',';
        // Sisters are named from isKesta, other pieces from their tile type.
        const auto* character = dynamic_cast<const player*>(piece);
        const char* type = character ? (character->isKesta ? "kesta" : "wenna") : nameOf(tileTypeNames, piece->tileType);
        const vec3 at = piece->object().position();
        out += "{\"type\":" + quoted(type) + ",\"worldX\":" + number(at.x) + ",\"worldY\":" + number(at.y) +
               ",\"anim\":" + quoted(nameOf(animationNames, piece->currentAnimation)) + "}";
    }
    return out + "]";
}

// No rows while no level is built.
std::string gridJson(const game& g) {
    // One piece anywhere is enough to count as built; the rows are then written in full, one
    // string for each.
    bool built = false;
    for (const auto& row : g.currentLevel)
        for (const mapObject* cell : row) built = built || cell;
    if (!built) return "[]";
    std::string out = "[";
    for (const auto& row : g.currentLevel) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (const mapObject* cell : row) {
            // An empty cell counts as type 0, blank, and a type beyond the alphabet is also
            // written as a dot.
            const auto t = cell ? static_cast<std::size_t>(cell->tileType) : 0;
            out += t < gridLetters.size() ? gridLetters[t] : '.';
        }
        out += '"';
    }
    return out + "]";
}

}  // namespace

// Null both when there is no such object and when it carries no controller, so callers need a
// single test.
game* findGame(const world& w) {
    sceneObject* holder = w.find("game");
    return holder ? holder->getComponent<game>() : nullptr;
}

// All checks come before the first change, so a false result leaves the store and the screen as
// they were.
bool startLevelForHarness(world& w, int level) {
    game* g = findGame(w);
    if (!g || level < 1 || level > gameDefines::numLevels) return false;
    // winLevel and storeBestMoves read the number back from the store, so it must be there before
    // play starts.
    storeOf(w).setInt(gameDefines::levelNumber, level);
    // startGame does not choose a theme for a shipped level, so it is set here from the chapter
    // whose first and last level enclose the number, both ends included.
    for (const auto& chapter : chapterTable::chapterInfo)
        if (level >= chapter[chapterTable::firstLevel] && level <= chapter[chapterTable::lastLevel])
            g->levelStyle = static_cast<game::levelStyles>(chapter[chapterTable::theme]);
    if (g->frontendCanvas) g->frontendCanvas->setActive(false);
    if (g->wallpaper) g->wallpaper->setActive(false);
    if (camera* cam = mainCamera(w)) cam->backgroundColour = black;
    g->startGame();
    return true;
}

// Fields are appended to whatever json already holds, without enclosing braces. A world without a
// settings store makes storeOf throw once a controller is found, as the best count is read from
// there.
void writeGameState(const world& w, std::string& json) {
    const game* g = findGame(w);
    if (!g) return;
    put(json, "gameState", quoted(nameOf(gameStateNames, g->gameState)));
    put(json, "level", std::to_string(g->levelNumber));
    put(json, "levelStyle", quoted(nameOf(levelStyleNames, g->levelStyle)));
    put(json, "graphicStyle", quoted(nameOf(graphicStyleNames, g->graphicStyle)));
    put(json, "mapWidth", std::to_string(g->mapWidth));
    put(json, "levelStartTileX", std::to_string(g->levelStartTileX));
    put(json, "monsterCount", std::to_string(g->monsterCount));
    put(json, "levelComplete", boolean(g->levelComplete));
    put(json, "rewinding", boolean(g->rewinding));
    put(json, "rewindAvailable", boolean(g->rewindAvailable));
    put(json, "rewindIndex", std::to_string(g->rewindIndex));
    put(json, "pauseState", quoted(nameOf(pauseStateNames, g->pauseState)));
    put(json, "timeScale", number(w.time().timeScale()));
    put(json, "players", playersJson(*g));
    put(json, "animating", animatingJson(*g));
    put(json, "grid", gridJson(*g));
    // The sprite is null when the scene has no touch renderer; that reads as not shown, with alpha
    // 0.
    const bool marker = g->touchSprite && g->touchSprite->isEnabled();
    put(json, "touchMarker", "{\"shown\":" + boolean(marker) + ",\"alpha\":" +
                                 number(marker ? g->touchSprite->tint.a : 0) + "}");
    // Asks for activity in the hierarchy, so a title switched on under a hidden parent is reported
    // as empty.
    put(json, "pauseTitle", quoted(g->pausedTitle && g->pausedTitle->activeInHierarchy() ? "PAUSED" : ""));
    put(json, "moves", std::to_string(g->moveCount));
    put(json, "par", std::to_string(levels::parOf(g->levelNumber)));
    put(json, "best", std::to_string(storeOf(w).getInt(gameDefines::levelMovesKey(g->levelNumber))));
    put(json, "hint", quoted(g->lastHint.c_str()));
}

}  // namespace kw
