/*
 * Checks a play field for broken rules and compares it with a snapshot taken earlier, giving back
 * the first fault as text or an empty string. The checks read the grid, the pieces found under the
 * game canvas, the player list and the animating list, and hold them against one another. They
 * expect a built field, so fieldInPlay has to be true before checkPlayField is called. A snapshot
 * keeps pointers to the pieces, so it compares which piece stands in a cell, not merely what kind.
 */
#include "soak/playInvariants.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "characters/player.h"
#include "levelplay/game.h"
#include "pieces/backgroundScript.h"
#include "pieces/mapObject.h"
#include "platform/core/sceneObject.h"

namespace kw::soak {

namespace {

using tile = game::tileTypes;

std::string cellName(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", x, y);
    return text;
}

// The names stand in the order of game::tileTypes, so a change to that enum has to be made here
// too. A value outside 0 to 8 reads as unknown instead of indexing past the table.
const char* typeName(tile t) {
    static const char* names[] = {"blank", "ladder", "monster", "rock", "dirt",
                                  "wall",  "ghost",  "kesta",   "wenna"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 9 ? names[i] : "unknown";
}

// The position is the piece's world position, where y falls as rows go down: a piece resting on
// cell (3, 5) is reported at (3, -5).
std::string pieceName(mapObject& piece) {
    const vec3 at = piece.object().position();
    std::ostringstream s;
    s << typeName(piece.tileType) << " '" << piece.object().name << "' at (" << at.x << ", " << at.y << ")";
    return s.str();
}

bool isEnemy(tile t) { return t == tile::monster || t == tile::ghost; }

// Start tiles are inside and end tiles are not, so the area spans end minus start cells each way.
bool insideLevelArea(const game& g, int x, int y) {
    return x >= g.field().levelStartTileX && x < g.field().levelEndTileX && y >= g.field().levelStartTileY &&
           y < g.field().levelEndTileY;
}

// Every piece of the play field, inactive ones included: the pieces a grid cell may name.
std::vector<mapObject*> allPieces(const game& g) {
    std::vector<mapObject*> pieces;
    if (g.gameCanvas) g.gameCanvas->getComponentsInChildren<mapObject>(pieces, true);
    return pieces;
}

}  // namespace

// Every piece on the field is a mapObject.
mapObject* cellOf(const game& g, int x, int y) { return static_cast<mapObject*>(g.field().cellAt(x, y)); }

bool fieldInPlay(const game& g) {
    const bool state = g.gameState == game::gameStates::running || g.gameState == game::gameStates::pauseMenu;
    return state && g.gameCanvas && g.gameCanvas->activeSelf() && !g.field().currentLevel().empty();
}

std::string checkPlayField(const game& g) {
    const std::vector<mapObject*> pieces = allPieces(g);
    // Cell pointers are looked up in this set before they are read, so a cell naming a destroyed
    // piece is reported without touching that piece.
    std::unordered_set<const mapObject*> live(pieces.begin(), pieces.end());
    const mapObject* shared = static_cast<const mapObject*>(g.field().dummyBG);
    // The shared backdrop passes the lookup even when the canvas search did not find it.
    if (shared) live.insert(shared);

    // Cells: one live piece each, in no other cell.
    if (int(g.field().currentLevel().size()) != g.field().mapHeight)
        return "the grid has " + std::to_string(g.field().currentLevel().size()) + " rows";
    // Holds the first cell a piece was found in, so that a second find can name both.
    std::unordered_map<const mapObject*, std::pair<int, int>> seenAt;
    for (int y = 0; y < g.field().mapHeight; ++y) {
        if (int(g.field().currentLevel()[y].size()) != g.field().mapWidth)
            return "grid row " + std::to_string(y) + " has the wrong width";
        for (int x = 0; x < g.field().mapWidth; ++x) {
            mapObject* piece = cellOf(g, x, y);
            if (!piece) return "cell " + cellName(x, y) + " holds no piece";
            if (!live.count(piece))
                return "cell " + cellName(x, y) + " holds a piece that is no longer part of the field";
            if (!insideLevelArea(g, x, y) && piece->tileType != tile::wall)
                return "border cell " + cellName(x, y) + " holds " + pieceName(*piece);
            // The backdrop may stand in several cells, so it skips the duplicate check; the border
            // rule above still applies to it.
            if (piece == shared) continue;
            const auto [it, fresh] = seenAt.emplace(piece, std::make_pair(x, y));
            if (!fresh)
                return pieceName(*piece) + " stands in cells " +
                       cellName(it->second.first, it->second.second) + " and " + cellName(x, y);
        }
    }

    // The enemy count and the field's bounds.
    int activeEnemies = 0;
    // Cell centres lie on whole numbers and a cell reaches half a unit each way: a field 13 wide
    // runs from -0.5 to 12.5 in x.
    const float left = -0.5f, right = g.field().mapWidth - 0.5f, top = 0.5f,
                bottom = -(g.field().mapHeight - 0.5f);
    for (mapObject* piece : pieces) {
        if (!piece->object().activeInHierarchy()) continue;
        if (isEnemy(piece->tileType)) ++activeEnemies;
        const vec3 at = piece->object().position();
        // Written as a negated test so that a position that is not a number counts as outside; a
        // plain test for being beyond an edge would let it through.
        if (!(at.x >= left && at.x <= right && at.y <= top && at.y >= bottom))
            return pieceName(*piece) + " is outside the play field";
    }
    if (activeEnemies != g.field().monsterCount)
        return "monsterCount is " + std::to_string(g.field().monsterCount) + " with " +
               std::to_string(activeEnemies) + " enemies active";

    // Characters: in the field, on a cell a character may share, never two in one cell.
    for (player* p : playersOn(g.field())) {
        if (!live.count(p)) return "a character in the player list is no longer part of the field";
        // A character on the move may be between cells, and one in her star is left out as well,
        // so the rules below are held against idle ones alone.
        if (p->currentAnimation != mapObject::animationTypes::idle || p->star) continue;
        const vec3 at = p->object().position();
        const int x = p->getTileX(), y = p->getTileY();
        if (std::fabs(at.x - float(x)) > 1e-3f || std::fabs(-at.y - float(y)) > 1e-3f)
            return std::string(p->isKesta ? "Kesta" : "Wenna") + " idles between cells at (" +
                   std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        if (!insideLevelArea(g, x, y))
            return std::string(p->isKesta ? "Kesta" : "Wenna") + " idles outside the level area at " +
                   cellName(x, y);
        mapObject* under = cellOf(g, x, y);
        if (under->tileType != tile::blank && under->tileType != tile::ladder)
            return std::string(p->isKesta ? "Kesta" : "Wenna") + " idles inside " + pieceName(*under);
        for (player* other : playersOn(g.field()))
            if (other != p && other->currentAnimation == mapObject::animationTypes::idle && !other->star &&
                other->getTileX() == x && other->getTileY() == y)
                return "both characters idle in cell " + cellName(x, y);
    }

    for (const ref<fieldPiece>& entry : g.field().animatingObjects) {
        if (!entry) return "animatingObjects holds a piece that has been destroyed";
        auto* piece = static_cast<mapObject*>(entry.get());
        if (!live.count(piece))
            return "animatingObjects holds " + pieceName(*piece) + ", which is not on the play field";
    }
    return {};
}

// Cells go in row by row, so cell (x, y) is at index y * mapWidth + x: with a width of 13, cell
// (2, 1) is number 15.
fieldSnapshot takeSnapshot(const game& g) {
    fieldSnapshot s;
    s.mapWidth = g.field().mapWidth;
    s.mapHeight = g.field().mapHeight;
    for (const auto& row : g.field().currentLevel())
        for (const fieldPiece* piece : row) s.cells.push_back(static_cast<const mapObject*>(piece));
    for (player* p : playersOn(g.field()))
        s.characters.push_back({p->getTileX(), p->getTileY(), p->activePlayer});
    s.monsterCount = g.field().monsterCount;
    return s;
}

std::string compareWithSnapshot(const game& g, const fieldSnapshot& s) {
    // Size comes first because the index into the snapshot below uses the present width.
    if (g.field().mapWidth != s.mapWidth || g.field().mapHeight != s.mapHeight)
        return "the play field changed size";
    for (int y = 0; y < g.field().mapHeight; ++y)
        for (int x = 0; x < g.field().mapWidth; ++x) {
            mapObject* now = cellOf(g, x, y);
            const mapObject* then = s.cells[std::size_t(y) * g.field().mapWidth + x];
            if (now != then)
                return "cell " + cellName(x, y) + " holds " + pieceName(*now) +
                       ", not the piece it was built with (" + typeName(then->tileType) + ")";
            // Blank and wall pieces need only be the same piece; where they stand and whether they
            // are active is not compared.
            if (now->tileType == tile::blank || now->tileType == tile::wall) continue;
            const vec3 at = now->object().position();
            if (!now->object().activeSelf() || std::fabs(at.x - float(x)) > 1e-3f ||
                std::fabs(at.y + float(y)) > 1e-3f)
                return "cell " + cellName(x, y) + " has its piece back but " + pieceName(*now) +
                       (now->object().activeSelf() ? " is not on it" : " is hidden");
        }
    // The counts must match before the loop, which indexes playerList by the snapshot's
    // characters.
    if (g.field().playerList.size() != s.characters.size()) return "the number of characters changed";
    for (std::size_t i = 0; i < s.characters.size(); ++i) {
        player* p = &asPlayer(*g.field().playerList[i]);
        const auto& then = s.characters[i];
        if (p->getTileX() != then.x || p->getTileY() != then.y)
            return std::string(p->isKesta ? "Kesta" : "Wenna") + " is at " +
                   cellName(p->getTileX(), p->getTileY()) + ", not at her start " + cellName(then.x, then.y);
        if (p->activePlayer != then.active)
            return std::string(p->isKesta ? "Kesta" : "Wenna") + (then.active ? " was" : " was not") +
                   " the active character at the start";
    }
    if (g.field().monsterCount != s.monsterCount)
        return "monsterCount is " + std::to_string(g.field().monsterCount) + ", at the start it was " +
               std::to_string(s.monsterCount);
    return {};
}

}  // namespace kw::soak
