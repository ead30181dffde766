/*
 * Builds the playable level from one byte per cell and tears it down again. loadLevel resets the
 * field, fetches and checks the bytes, then makes the pieces, backdrops and shadows as copies
 * under gameCanvas before setting up the rewind, camera and panel. tidyUpMap is a separate pass
 * that calls modify on the finished pieces. destroyLevel empties the field, the backdrop list and
 * the canvas, sparing what dontDestroyList_ names. Bad level data is reported on stderr and ends
 * in the front end, while a template lacking its component throws.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/player.h"
#include "effects/rewindScript.h"
#include "effects/wallpaper.h"
#include "effects/wipeScript.h"
#include "levelplay/customLevel.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "pieces/backgroundScript.h"
#include "pieces/bgShadow.h"
#include "pieces/mapObject.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"
#include "platform/storage/resources.h"
#include "platform/storage/settingsStore.h"

namespace kw {

namespace {

constexpr std::size_t levelFileSize = game::levelWidth * game::levelHeight;

// Pads the number to three digits, so level 7 gives "Levels/lv_007".
std::string levelPath(int level) {
    char path[32];
    std::snprintf(path, sizeof path, "Levels/lv_%03d", level);
    return path;
}

// Without a character nothing can pause or leave the level; a third one would never get a turn.
std::optional<std::vector<unsigned char>> checkCharacters(std::vector<unsigned char> bytes,
                                                          const char* what) {
    // The bytes must already number at least levelFileSize, as the count does not check. Both
    // character codes go into one total.
    const auto characters =
        std::count_if(bytes.begin(), bytes.begin() + levelFileSize, [](unsigned char code) {
            return code == static_cast<int>(game::tileTypes::kesta) ||
                   code == static_cast<int>(game::tileTypes::wenna);
        });
    if (characters < 1 || characters > 2) {
        std::fprintf(stderr, "kestawenna: %s holds %td characters, not 1 or 2; the level does not start\n",
                     what, characters);
        return std::nullopt;
    }
    return bytes;
}

// The level's 88 cell codes, or none with the reason on stderr. A damaged or missing file is
// something a level designer (or a broken install) can cause, so it must not bring play down.
std::optional<std::vector<unsigned char>> readLevelFile(const world& w, int level) {
    if (level < 1 || level > gameDefines::numLevels) {
        std::fprintf(stderr, "kestawenna: level number %d is not 1 to %d; the level does not start\n", level,
                     gameDefines::numLevels);
        return std::nullopt;
    }
    const std::string path = levelPath(level);
    auto bytes = filesOf(w).load(path);
    if (!bytes) {
        std::fprintf(stderr, "kestawenna: level resource %s is missing; the level does not start\n",
                     path.c_str());
        return std::nullopt;
    }
    // A longer file passes: the size is a minimum, and the character count ignores whatever
    // follows the first levelFileSize bytes.
    if (bytes->size() < levelFileSize) {
        std::fprintf(stderr,
                     "kestawenna: level resource %s holds %zu bytes, not %zu; the level does not start\n",
                     path.c_str(), bytes->size(), levelFileSize);
        return std::nullopt;
    }
    // The temporary string behind c_str() lives until the call returns, long enough for the
    // message that uses it.
    return checkCharacters(std::move(*bytes), ("level resource " + path).c_str());
}

// The bytes to build: the custom level's when one is set, else the shipped level's.
std::optional<std::vector<unsigned char>> levelToBuild(world& w, int level) {
    if (const customLevel* custom = activeCustomLevel(w))
        return checkCharacters(customLevelBytes(*custom), "the custom level");
    return readLevelFile(w, level);
}

// The result points at a template inside the game object, so the caller must not free it; null
// means that no piece is made. Both characters share kestaTemplate and are told apart later by
// setKesta.
const objectTemplate* templateForCode(const game& g, int code) {
    switch (static_cast<game::tileTypes>(code)) {
        case game::tileTypes::ladder:
            return &g.ladderTemplate;
        case game::tileTypes::monster:
            return &g.monsterTemplate;
        case game::tileTypes::rock:
            return &g.rockTemplate;
        case game::tileTypes::dirt:
            return &g.dirtTemplate;
        case game::tileTypes::wall:
            return &g.wallTemplate;
        case game::tileTypes::ghost:
            return &g.ghostTemplate;
        case game::tileTypes::kesta:
        case game::tileTypes::wenna:
            return &g.kestaTemplate;
        default:
            return nullptr;  // 0 and 9 to 255: an empty cell
    }
}

}  // namespace

sceneObject& game::makeCopy(const objectTemplate& tmpl, int x, int y) {
    sceneObject& made = engine().instantiate(tmpl, gameCanvas);
    // Rows count downwards while world y grows upwards, hence the minus: cell (3, 2) lands at x =
    // 3 and y = -2 tile sizes.
    made.setPosition({x * tileSize, -(y * tileSize), 0});
    return made;
}

mapObject& game::makePiece(const objectTemplate& tmpl, int x, int y) {
    sceneObject& made = makeCopy(tmpl, x, y);
    auto* piece = made.getComponent<mapObject>();
    if (!piece || !piece->spriteRenderer)
        throw std::logic_error("template '" + tmpl.name + "' must make a mapObject with its spriteRenderer");
    piece->spriteRenderer->tint = black;  // pieces fade in from black
    return *piece;
}

bool game::loadLevel() {
    levelComplete_ = false;
    playField& f = field();
    f.monsterCount = 0;
    f.animatingObjects.clear();
    f.playerList.clear();

    // A custom level has no number: no tutorial, par or stored progress belongs to it.
    levelNumber = activeCustomLevel(engine()) ? 0 : storeOf(engine()).getInt(gameDefines::levelNumber);
    const auto file = levelToBuild(engine(), levelNumber);
    // Nothing has been instantiated yet, so giving up here leaves no half-built level behind.
    if (!file) {
        playFX(sfxNum::error);
        backToFrontend();
        return false;
    }
    const std::vector<unsigned char>& levelData = *file;

    int fileIndex = 0;
    for (int y = 0; y < f.mapHeight; ++y) {
        for (int x = 0; x < f.mapWidth; ++x) {
            // Emptied first because the backdrop step below asks cellAt whether a piece has taken
            // the cell.
            f.setCell(x, y, nullptr);
            const bool inLevel = f.inLevel(x, y);
            // Taken before fileIndex moves on, so the shadow lookup uses this cell's own byte and
            // not the next one's. Cells outside the level become walls and consume no byte.
            const int cellIndex = fileIndex;
            const objectTemplate* tmpl = &wallTemplate;
            int code = static_cast<int>(tileTypes::wall);
            if (inLevel) {
                code = levelData[fileIndex++];
                tmpl = templateForCode(*this, code);
            }
            if (tmpl) {
                mapObject& piece = makePiece(*tmpl, x, y);
                if (code == static_cast<int>(tileTypes::monster) ||
                    code == static_cast<int>(tileTypes::ghost))
                    ++f.monsterCount;
                if (code == static_cast<int>(tileTypes::kesta) ||
                    code == static_cast<int>(tileTypes::wenna)) {
                    auto* character = dynamic_cast<player*>(&piece);
                    if (!character) throw std::logic_error("kestaTemplate must make a player");
                    f.playerList.push_back(character);
                    character->setKesta(static_cast<tileTypes>(code));
                    // The list already includes this character, so the first one met, row by row
                    // from the top left, starts with control.
                    character->activePlayer = f.playerList.size() == 1;
                    character->savePosition();
                } else {
                    // Characters are kept in playerList and not in the cell, which leaves the cell
                    // free for a backdrop.
                    f.setCell(x, y, &piece);
                }
                // Skips the shadow as well as the backdrop.
                if (!piece.needsBackdrop()) continue;
            }

            mapObject& backdrop = makePiece(backdropTemplate, x, y);
            // In a cell without a piece the backdrop becomes the cell's content. Behind a piece it
            // goes into backgroundTiles_, the list tidyUpMap uses to reach it.
            if (!f.cellAt(x, y))
                f.setCell(x, y, &backdrop);
            else
                backgroundTiles_.push_back(&backdrop.object());

            const int shadow = getShadow(levelData, cellIndex);
            if (shadow != 0) {
                sceneObject& overlay = makeCopy(bgShadowTemplate, x, y);
                auto* caster = overlay.getComponent<bgShadow>();
                if (!caster) throw std::logic_error("bgShadowTemplate must make a bgShadow");
                caster->setShadow(shadow, isAmiga());
            }
        }
    }

    // Must follow the loops: it captures the field's starting position for hints.
    initRewind();

    if (camera* cam = mainCamera(engine())) {
        if (alternateLayout_) cam->orthographicSize = 4.5f;
        // Half the view's height. With 4.5 and an aspect of 16:9 the alternate layout puts the
        // centre at (8, -4), showing x from 0 to 16 and y from 0.5 down to -8.5.
        const float h = cam->orthographicSize;
        const float a = cam->aspect;
        const vec3 at = cam->object().position();
        const float x = alternateLayout_ ? a * h : a * h - 0.5f;
        cam->object().setPosition({x, 0.5f - h, at.z});
    }

    // Comes after the camera setup because the icon positions are worked out from its size and
    // aspect.
    initialisePanel();
    return true;
}

// Adds up 1 for a caster above-left, 2 for one above and 4 for one to the left. A first-column
// cell below a caster gives 5 + 2 = 7.
int game::getShadow(const std::vector<unsigned char>& levelData, int offset) const {
    auto casts = [&](int i) { return hasShadow(static_cast<tileTypes>(levelData[i])); };
    int shadow = 0;
    if (offset % levelWidth == 0) {
        shadow = 5;  // the border column counts as wall to the left and above-left
    } else {
        // Past column 0 this bound fails just for the top row, where the index would be negative.
        if (offset >= levelWidth + 1 && casts(offset - levelWidth - 1)) shadow += 1;
        if (casts(offset - 1)) shadow += 4;
    }
    // In the top row a caster to the left turns 4 into 5, and no caster stays 0. Returning here
    // also keeps the next lookup from a negative index.
    if (offset < levelWidth) return shadow | (shadow >> 2);  // no row above: above-left follows left
    if (casts(offset - levelWidth)) shadow += 2;
    return shadow;
}

void game::tidyUpMap() {
    randomiseWalls();
    const playField& f = field();
    for (int y = 0; y < f.mapHeight; ++y) {
        for (int x = 0; x < f.mapWidth; ++x) {
            if (fieldPiece* piece = f.cellAt(x, y)) piece->modify(x, y);
            if (fieldCharacter* character = f.tileContainsPlayer(x, y)) character->piece().modify(x, y);
        }
    }
    // These backdrops lie behind other pieces, so the walk over the cells does not reach them.
    for (sceneObject* tile : backgroundTiles_)
        if (auto* backdrop = tile->getComponent<backgroundScript>()) backdrop->modify(0, 0);
}

void game::randomiseWalls() {
    // Seeding with the level number gives a restarted level the same values again; custom levels
    // share seed 0.
    randomGenerator variety(static_cast<std::uint32_t>(levelNumber));
    for (auto& row : field().layoutRandomElements)
        for (int& value : row) value = variety.range(0, 1000);
}

void game::destroyLevel() {
    killAvailableTiles();
    // Characters are reached through playerList, so this comes before the field is cleared.
    for (fieldCharacter* character : field().playerList) character->piece().object().destroy();
    field().clear();
    backgroundTiles_.clear();

    if (rewindEffect)
        if (auto* lines = rewindEffect->getComponentInChildren<rewindScript>(true)) lines->killLines();

    if (gameCanvas) {
        // Everything made for the level goes; what was there at start-up stays.
        std::vector<sceneObject*> doomed;
        // A kept object is opened so that level objects beneath it are found too; a doomed one is
        // not searched further. Destruction waits until the walk ends, so no child list changes
        // while it is being read.
        std::vector<sceneObject*> open{gameCanvas};
        while (!open.empty()) {
            sceneObject* at = open.back();
            open.pop_back();
            for (auto& child : at->children()) {
                const bool keep = std::find(dontDestroyList_.begin(), dontDestroyList_.end(), child.get()) !=
                                  dontDestroyList_.end();
                (keep ? open : doomed).push_back(child.get());
            }
        }
        for (sceneObject* o : doomed) o->destroy();
    }

    // These pointers refer to renderers on panel objects made under the canvas, so they must not
    // outlast the level.
    panelSprites.clear();
}

}  // namespace kw
