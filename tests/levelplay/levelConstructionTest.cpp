/*
 * Checks how a level's bytes become a playable field: shadows, backdrops, border walls,
 * characters, tile sprites, the fade-in and the refusal of bad levels. A level is 88 bytes, 8 rows
 * of 11 read from the top left, and the tests make them from text maps or alter them by hand.
 * Starting a level only requests it; the frames run by steps then build it, finish it and set it
 * running, so a test has to step far enough before it looks. The field is wider than the level,
 * with border walls around it, so field columns start at levelStartTileX and not at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/player.h"
#include "levelplay/gameServices.h"
#include "levelplay/levelWorld.h"
#include "levelplay/staticVars.h"
#include "pieces/backgroundScript.h"
#include "pieces/bgShadow.h"
#include "pieces/wallScript.h"
#include "platform/audio/soundSource.h"
#include "platform/render/spriteRenderer.h"

using namespace kw;
using levelTest::levelBytes;
using levelTest::levelWorld;
using tileTypes = game::tileTypes;

namespace {

// Nothing but Kesta: a level needs a character to be played at all.
constexpr const char* emptyLevel = R"(
    ...........
    ...........
    ...........
    ...........
    ...........
    ...........
    ...........
    .....K.....)";

// The wall touches the left border, so its shadow and the border's can be told apart in
// neighbouring cells. The G in the last cell, byte 87, is the one enemy.
constexpr const char* wallAtColumn0Row3 = R"(
    ...........
    ...........
    ...........
    #..........
    ...........
    ...........
    ...........
    .....K....G)";

// Asks a fresh controller with no world around it, so the mask can depend on nothing but the bytes
// and the cell. The index runs row by row: column 1 of row 4 is 4 * 11 + 1 = 45.
int shadowAt(const std::vector<unsigned char>& level, int column, int row) {
    game g;
    return g.getShadow(level, row * game::levelWidth + column);
}

// Where the shadow overlays of the built level lie.
std::vector<vec3> shadows(const levelWorld& lw) {
    std::vector<vec3> found;
    // Looks only at direct children of gameCanvas, which is where the overlays are attached.
    for (auto& child : lw.controller().gameCanvas->children())
        if (child->getComponent<bgShadow>()) found.push_back(child->position());
    return found;
}

}  // namespace

TEST(levelShadows, masksFollowWallsLeftAboveAndAboveLeft) {
    const auto empty = levelBytes(emptyLevel);
    const auto wall = levelBytes(wallAtColumn0Row3);
    const auto topRowWall = levelBytes(R"(
        .#.........
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........)");
    // The mask adds 4 for a wall to the left, 2 for one above and 1 for one above-left. Column 0
    // has the border on its left, which gives 4 + 1 = 5; under the wall in row 3 the 2 is added,
    // making 7. The top row has nothing above it to read, so there the above-left bit copies the
    // left one.
    struct shadowCase {
        const std::vector<unsigned char>* level;
        int column, row, mask;
    } cases[] = {
        {&empty, 0, 0, 5},  // the border column casts left and above-left, also in the top row
        {&empty, 0, 5, 5},      {&empty, 1, 0, 0},
        {&empty, 7, 4, 0},      {&wall, 0, 4, 7},  // below a left-column wall
        {&wall, 1, 3, 4},                          // right of it
        {&wall, 1, 4, 1},                          // below-right of it
        {&wall, 0, 3, 5},                          // the wall's own cell keeps the border's shadow
        {&topRowWall, 2, 0, 5},                    // top row: above-left follows left
        {&topRowWall, 1, 1, 2}, {&topRowWall, 2, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shadowAt(*c.level, c.column, c.row), c.mask) << "column " << c.column << " row " << c.row;
}

TEST(levelConstruction, openFieldGivesBackdropsAndLeftColumnShadowsOnly) {
    levelWorld lw;
    lw.playLevel(1, emptyLevel);
    const game& g = lw.controller();
    for (int y = 0; y < game::levelHeight; ++y)
        for (int x = 0; x < game::levelWidth; ++x) {
            ASSERT_NE(lw.cell(x, y), nullptr);
            EXPECT_NE(dynamic_cast<backgroundScript*>(lw.cell(x, y)), nullptr);
        }
    const auto found = shadows(lw);
    // One overlay for each of the 8 rows, all in the leftmost level column beside the border. The
    // other cells have mask 0 and must get no overlay object at all.
    ASSERT_EQ(found.size(), 8u);
    for (const vec3& at : found) EXPECT_EQ(at.x, g.field().levelStartTileX);
    EXPECT_EQ(g.field().playerList.size(), 1u);
    EXPECT_EQ(g.field().monsterCount, 0);
    EXPECT_TRUE(g.backgroundTiles().empty());  // the character's cell holds its backdrop
}

TEST(levelConstruction, wideFieldHasBorderWallsWithoutBackdropOrShadow) {
    levelWorld lw(2.0f);
    lw.playLevel(1, wallAtColumn0Row3);
    const game& g = lw.controller();
    ASSERT_EQ(g.field().mapWidth, 18);
    int borderCells = 0;
    for (int y = 0; y < g.field().mapHeight; ++y)
        for (int x = 0; x < g.field().mapWidth; ++x) {
            // No lower bound on y is needed, because the level starts in row 0; the border lies to
            // the left, to the right and in the row below.
            const bool inLevel =
                y < g.field().levelEndTileY && x >= g.field().levelStartTileX && x < g.field().levelEndTileX;
            if (inLevel) continue;
            ++borderCells;
            fieldPiece* piece = g.field().cellAt(x, y);
            ASSERT_NE(piece, nullptr);
            EXPECT_NE(dynamic_cast<wallScript*>(piece), nullptr) << x << "," << y;
        }
    // The field is 18 by 9, so 162 cells less the 88 of the level leave 74 for the border.
    EXPECT_EQ(borderCells, 18 * 9 - 88);
    // 88 level cells less one wall have a backdrop; border cells have none.
    int backdrops = 0;
    for (auto& child : g.gameCanvas->children()) {
        if (!child->getComponent<backgroundScript>()) continue;
        ++backdrops;
        const vec3 at = child->position();
        EXPECT_GE(at.x, g.field().levelStartTileX);
        EXPECT_LT(at.x, g.field().levelEndTileX);
        // Level rows lie at y 0 to -7, so a backdrop at -8 would belong to the border row
        // underneath.
        EXPECT_GT(at.y, -8.0f);
    }
    EXPECT_EQ(backdrops, 87);
    for (const vec3& at : shadows(lw)) {
        EXPECT_GE(at.x, g.field().levelStartTileX);
        EXPECT_LT(at.x, g.field().levelEndTileX);
    }
}

TEST(levelConstruction, aCameraNarrowerThanALevelStillGetsEveryColumn) {
    for (float aspect : {0.25f, 1.0f, 1.2f}) {
        levelWorld lw(aspect);
        lw.playLevel(1, wallAtColumn0Row3);
        const game& g = lw.controller();
        // The width has a floor of 13: the 11 level columns plus one border column on each side.
        // The level then fills columns 1 to 11, and column 12, one past its end, is the right
        // border.
        EXPECT_EQ(g.field().mapWidth, 13) << aspect;
        EXPECT_EQ(g.field().levelEndTileX, 12) << aspect;
        for (const auto& row : g.field().currentLevel()) {
            ASSERT_EQ(row.size(), 13u);
            EXPECT_NE(dynamic_cast<wallScript*>(row.back()), nullptr) << aspect;  // the right border
        }
        lw.settle();
        EXPECT_EQ(g.gameState, game::gameStates::running);
    }
}

TEST(levelConstruction, codesOutsideOneToEightAreEmptyCells) {
    auto bytes = levelBytes(wallAtColumn0Row3);
    // Bytes 5 to 7 are columns 5 to 7 of the top row. They hold a value just past the highest code
    // and two far beyond it.
    bytes[5] = 200;
    bytes[6] = 9;
    bytes[7] = 255;
    // Twelve extra bytes with a valid code, so reading past the level's end would bring in real
    // pieces and not just blanks.
    bytes.resize(100, 3);  // bytes after the 88th are ignored
    levelWorld lw;
    lw.putLevel(1, bytes);
    lw.startLevel(1);
    lw.steps(4);
    for (int x : {5, 6, 7}) EXPECT_EQ(lw.cell(x, 0)->tileType, tileTypes::blank);
    // The count is still the single G of the map.
    EXPECT_EQ(lw.field().monsterCount, 1);
}

TEST(levelConstruction, charactersInFileOrderFirstActiveAndEnemiesCounted) {
    levelWorld lw;
    lw.playLevel(1, R"(
        .......W...
        ...........
        .M.....G...
        ...........
        ..K...O%H..
        ###########
        ...........
        G.........M)");
    const game& g = lw.controller();
    ASSERT_EQ(g.field().playerList.size(), 2u);
    // Wenna is at byte 7 and Kesta at byte 46. The order in the file decides who starts, not which
    // character it is.
    EXPECT_FALSE(lw.character(0)->isKesta);  // Wenna comes first in reading order
    EXPECT_TRUE(lw.character(0)->activePlayer);
    EXPECT_TRUE(lw.character(1)->isKesta);
    EXPECT_FALSE(lw.character(1)->activePlayer);
    // The M and the G both count as enemies, and the map has two of each.
    EXPECT_EQ(g.field().monsterCount, 4);
    // Characters stay out of the play field: their cells hold backdrops.
    EXPECT_EQ(lw.cell(7, 0)->tileType, tileTypes::blank);
    EXPECT_EQ(g.field().tileContainsPlayer(lw.column(2), 4), lw.character(1));
    // The rewind position starts on the tile where the character was built, with x as a field
    // column like the rest of the field's coordinates.
    EXPECT_EQ(lw.character(1)->rewindX, lw.column(2));
    EXPECT_EQ(lw.character(1)->rewindY, 4);
    // Pieces other than walls have a backdrop behind them.
    EXPECT_EQ(g.backgroundTiles().size(), 7u);
}

TEST(levelConstruction, singleCharacterIsActive) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...........
        ...........
        ...........
        .....K.....
        ...........
        ...........
        ...........
        ..........G)");
    ASSERT_EQ(lw.field().playerList.size(), 1u);
    EXPECT_TRUE(lw.character(0)->activePlayer);
    EXPECT_TRUE(lw.character(0)->isKesta);
}

TEST(levelConstruction, rebuildKeepsWallVarietyAndReplacesEveryPiece) {
    levelWorld lw;
    lw.playLevel(7, wallAtColumn0Row3);
    game& g = lw.controller();
    // Copied, because the rebuild may write to the field's own table.
    const auto variety = g.field().layoutRandomElements;
    for (const auto& row : variety)
        for (int v : row) ASSERT_TRUE(v >= 0 && v <= 999);
    const std::size_t before = g.gameCanvas->children().size();
    // This ref does not keep the wall alive: it turns false once the object is destroyed, which
    // shows that the restart built new pieces instead of reusing the old ones.
    const ref<mapObject> oldWall(lw.cell(0, 3));

    g.restartLevel();
    lw.steps(3);  // build (the old pieces go at the end of this frame), finish, run
    EXPECT_EQ(g.gameState, game::gameStates::running);
    EXPECT_EQ(g.field().layoutRandomElements, variety);
    EXPECT_FALSE(oldWall);
    // An equal count shows that the old pieces have left the canvas and were not merely joined by
    // new ones.
    EXPECT_EQ(g.gameCanvas->children().size(), before);

    lw.putLevel(8, levelBytes(wallAtColumn0Row3));
    // restartLevel takes no argument and builds the level whose number is in the store. Level 8
    // gets the same bytes as level 7, so the different variety comes from the change of level and
    // not from its content.
    lw.store.setInt("level_number", 8);
    g.restartLevel();
    lw.steps(3);
    EXPECT_NE(g.field().layoutRandomElements, variety);
}

TEST(levelConstruction, tileSpritesByStyleThemeAndGrey) {
    levelWorld lw;
    game& g = lw.controller();
    const auto& sheets = levelTest::testSheets();
    // The style and the grey flag choose the sheet, and the theme moves the index within it: the
    // same Amiga bg frame is sprite 28 in caves but 144 in spooky.
    struct spriteCase {
        game::graphicsStyles style;
        game::levelStyles theme;
        bool grey;
        int frame;
        const spriteList* sheet;
        int index;
    } cases[] = {
        {game::graphicsStyles::amiga, game::levelStyles::water, true, game::tileSpritesAmiga::rock,
         &sheets.amigaGray, 96},
        {game::graphicsStyles::amiga, game::levelStyles::caves, false, game::tileSpritesAmiga::bg,
         &sheets.amiga, 28},
        {game::graphicsStyles::amiga, game::levelStyles::spooky, false, game::tileSpritesAmiga::bg,
         &sheets.amiga, 144},
        {game::graphicsStyles::c64, game::levelStyles::space, false, game::tileSpritesC64::dirt, &sheets.c64,
         38},
        {game::graphicsStyles::c64, game::levelStyles::spooky, true, game::tileSpritesC64::bg,
         &sheets.c64Gray, 109},
    };
    for (const auto& c : cases) {
        g.field().graphicStyle = c.style;
        g.field().levelStyle = c.theme;
        // Grey is no setting of its own; the field uses the grey sheets while it is rewinding.
        g.field().rewinding = c.grey;
        EXPECT_EQ(g.field().getTileSprite(c.frame), (*c.sheet)[c.index]) << (*c.sheet)[c.index]->name;
    }
    // The front end has no tiles, so asking for one is a programming error and throws instead of
    // returning some sprite.
    g.field().levelStyle = game::levelStyles::frontend;
    EXPECT_THROW(g.field().getTileSprite(0), std::logic_error);
}

TEST(levelConstruction, piecesFadeInFromBlack) {
    levelWorld lw;
    lw.putLevel(1, levelBytes(wallAtColumn0Row3));
    lw.startLevel(1);
    lw.steps(2);  // built
    // Black straight after the build, so no frame shows the level at full brightness before the
    // fade begins.
    EXPECT_EQ(lw.cell(0, 3)->spriteRenderer->tint, black);
    lw.steps(2);  // first running frame: a thirtieth of the way up
    const float f = lw.field().fadeLevel;
    EXPECT_NEAR(f, 2.0f / 60.0f, 1e-6);
    // Each running frame adds 2/60, so the second gives 4/60 and the thirtieth reaches 1. The 30
    // steps further down bring the total to 32, enough to finish the fade and leave the tint at
    // exactly white.
    lw.steps(1);
    EXPECT_NEAR(lw.cell(0, 3)->spriteRenderer->tint.r, 4.0f / 60.0f, 1e-6);
    lw.steps(30);
    EXPECT_FALSE(lw.field().fading);
    EXPECT_EQ(lw.cell(0, 3)->spriteRenderer->tint, white);
}

// A level that cannot be read or played must not start: the error sound, one line on stderr
// naming the resource, and play back at the front end.
TEST(levelConstruction, unreadableLevelReturnsToFrontEnd) {
    // Two Wennas on top of the map's own Kesta make three characters, one more than a level may
    // have.
    auto threeCharacters = levelBytes(emptyLevel);
    threeCharacters[0] = threeCharacters[1] = static_cast<unsigned char>(tileTypes::wenna);
    // The cases are a missing file, one that is a byte short, a full-length one with nobody to
    // play, one with too many characters, and level numbers just below and just above the valid
    // range.
    struct badCase {
        int level;
        std::vector<unsigned char> bytes;  // empty: no file at all
        const char* named;
    } cases[] = {
        {12, {}, "Levels/lv_012"},
        {13, std::vector<unsigned char>(87, 0), "Levels/lv_013"},
        {14, std::vector<unsigned char>(88, 0), "Levels/lv_014 holds 0 characters"},
        {15, threeCharacters, "Levels/lv_015 holds 3 characters"},
        {0, {}, "level number 0"},
        {101, {}, "level number 101"},
    };
    for (const auto& c : cases) {
        levelWorld lw;
        // Leaving the resource out is how a missing file is produced.
        if (!c.bytes.empty()) lw.putLevel(c.level, c.bytes);
        lw.startLevel(c.level);
        ::testing::internal::CaptureStderr();
        lw.steps(3);
        // This also ends the capture, which has to happen before the next case, since Google Test
        // allows only one stderr capture at a time.
        const std::string err = ::testing::internal::GetCapturedStderr();
        const game& g = lw.controller();
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(g.gameState, game::gameStates::inactive);
        EXPECT_FALSE(g.gameIsRunning());
        EXPECT_TRUE(lw.fx(game::sfxNum::error).isPlaying());
        EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::levelSelect);
        EXPECT_TRUE(g.frontendCanvas->activeSelf());
        EXPECT_FALSE(g.gameCanvas->activeSelf());
        // A level that failed to start must not cause the store to be saved.
        EXPECT_EQ(lw.saves, 0);
    }
}
