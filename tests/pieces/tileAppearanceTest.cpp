/*
 * Checks which image walls, ladders, dirt and shadows choose from their neighbours, theme,
 * graphics style and variety value. Most tests build a level from a text map and compare the image
 * name of a cell, either as the level was built or after calling modify, digging, or redrawDirt.
 * The shadow test needs no level and drives a bgShadow on a bare object. Where a level test sets
 * the graphics style, it does so before playLevel, so that the tiles are built in that look.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/moveSteps.h"
#include "effects/dirtDustScript.h"
#include "pieces/bgShadow.h"
#include "pieces/dirtScript.h"
#include "pieces/ladderScript.h"
#include "pieces/wallScript.h"
#include "platform/audio/soundSource.h"
#include "platform/core/world.h"

using namespace kw;
using namespace kw::levelTest;
using styles = game::levelStyles;

namespace {

// The wall at level cell (x, y) re-chosen with variety value v.
std::string wallWith(levelWorld& lw, int x, int y, int v) {
    // The variety table is indexed row first and then by field column, while modify takes the
    // column first. The level's x must go through lw.column, because the field has border columns
    // that the text map lacks. The new value shows only once modify has chosen the image again.
    game& g = lw.controller();
    const int column = lw.column(x);
    g.field().layoutRandomElements[y][column] = v;
    lw.cell(x, y)->modify(column, y);
    return imageName(*lw.cell(x, y));
}

std::string amigaTile(styles style, int frame) {
    // A theme takes 29 consecutive images in the amiga sheet. For example, frame 6 of a theme
    // whose enum value is 2 is image 2 * 29 + 6 = 64.
    return "amiga/" + std::to_string(static_cast<int>(style) * 29 + frame);
}

// The run in row 1 gives a left end, a middle and a right end. The upright one in column 6 has a
// middle wall, (6, 4), with walls only above and below.
constexpr const char* wallRows = R"(
    ...........
    ..###......
    ...........
    ......#....
    ......#....
    ......#....
    ...........
    K........G.)";

}  // namespace

// The values 349 and 350 sit on either side of a boundary, so the two expected images pin down
// where one variant gives way to the next.
TEST(wallAppearance, caveRunsUseFiveVariantsAndOtherThemesNine) {
    struct themeCase {
        styles style;
        int v349, v350;
    };
    for (const themeCase& c :
         {themeCase{styles::caves, 6, 2}, themeCase{styles::space, 7, 0}, themeCase{styles::spooky, 7, 0}}) {
        levelWorld lw;
        lw.field().graphicStyle = game::graphicsStyles::amiga;
        lw.playLevel(1, wallRows, c.style);
        EXPECT_EQ(wallWith(lw, 3, 1, 349), amigaTile(c.style, c.v349)) << static_cast<int>(c.style);
        EXPECT_EQ(wallWith(lw, 3, 1, 350), amigaTile(c.style, c.v350)) << static_cast<int>(c.style);
        bool sawSeven = false;
        // Once frame 7 has been seen, the short circuit skips the remaining calls of wallWith. In
        // the caves all 1000 values are tried, which is what proves that the frame never comes up
        // there.
        for (int v = 0; v < 1000; ++v) sawSeven = sawSeven || wallWith(lw, 3, 1, v) == amigaTile(c.style, 7);
        EXPECT_EQ(sawSeven, c.style != styles::caves);
    }
}

TEST(wallAppearance, caveWallsJoinSidewaysOnlyAndCountBorderWalls) {
    levelWorld lw;
    lw.field().graphicStyle = game::graphicsStyles::c64;
    lw.playLevel(1, wallRows);
    // With variety 999 the plain shape shows. The names tell the side on which the wall joins: the
    // left end of the run has its neighbour to the right and so gives wallRight.
    EXPECT_EQ(wallWith(lw, 2, 1, 999), "c64/" + std::to_string(wallScript::wallRight));
    EXPECT_EQ(wallWith(lw, 4, 1, 999), "c64/" + std::to_string(wallScript::wallLeft));
    EXPECT_EQ(wallWith(lw, 6, 4, 999),
              "c64/" + std::to_string(wallScript::wallSingle));  // walls above and below only
    // The border walls join with each other: a wall in column 0 has only a right neighbour.
    game& g = lw.controller();
    // Row 8 lies below the eight rows of the text map, so these walls are addressed by raw field
    // column through cellAt.
    g.field().cellAt(0, 8)->modify(0, 8);
    EXPECT_EQ(imageName(static_cast<const mapObject&>(*g.field().cellAt(0, 8))),
              "c64/" + std::to_string(wallScript::wallRight));
    const int last = g.field().mapWidth - 1;
    g.field().cellAt(last, 8)->modify(last, 8);
    EXPECT_EQ(imageName(static_cast<const mapObject&>(*g.field().cellAt(last, 8))),
              "c64/" + std::to_string(wallScript::wallLeft));
}

TEST(ladderAppearance, shapeFollowsLaddersAndWallsAboveAndBelow) {
    levelWorld lw;
    lw.field().graphicStyle = game::graphicsStyles::amiga;
    lw.playLevel(1, R"(
        H.H.H......
        ..H.#......
        ....H..H...
        ....#..H...
        .......#...
        ..H........
        ..#........
        K........G.)");
    struct shapeCase {
        int x, y, frame;
        const char* what;
    };
    // What lies above decides how a wall below is read: under a ladder the shape is 12, under open
    // space 14, under another wall 13. The top row counts like a wall above, which is why (4, 0)
    // and (4, 2) agree.
    for (const shapeCase& c :
         {shapeCase{0, 0, 13, "top row, open below"}, shapeCase{2, 0, 12, "top row, ladder below"},
          shapeCase{2, 1, 13, "ladder above, open below"}, shapeCase{4, 0, 13, "top row, wall below"},
          shapeCase{4, 2, 13, "wall above and below"}, shapeCase{7, 2, 14, "open above, ladder below"},
          shapeCase{7, 3, 12, "ladder above, wall below"},
          shapeCase{2, 5, 14, "standing on a wall, open above"}}) {
        EXPECT_EQ(imageName(*lw.cell(c.x, c.y)), amigaTile(styles::caves, c.frame)) << c.what;
        EXPECT_EQ(lw.cell(c.x, c.y)->spriteRenderer->sortingOrder, 1) << c.what;
    }

    levelWorld single;
    single.field().graphicStyle = game::graphicsStyles::c64;
    single.playLevel(1, R"(
        ...........
        ...........
        ...H.......
        ...........
        ...........
        ...........
        ...........
        K........G.)");
    // With open space above and below, the ladder is a platform on its own. It is drawn at order
    // 2, one higher than the ladders checked above.
    EXPECT_EQ(imageName(*single.cell(3, 2)), "c64/15");  // platformClosedBottom
    EXPECT_EQ(single.cell(3, 2)->spriteRenderer->sortingOrder, 2);
}

TEST(dirtAppearance, sixteenBitDirtJoinsAndEightBitDirtNeverDoes) {
    constexpr const char* rows = R"(
        ...........
        ...........
        .%%%.%.....
        ...........
        ...........
        ...........
        ...........
        K........G.)";
    levelWorld amiga;
    amiga.field().graphicStyle = game::graphicsStyles::amiga;
    amiga.playLevel(1, rows);
    // The four shapes in order are left end 17, middle 18, right end 19 and, for the separate
    // piece in column 5, single 16.
    EXPECT_EQ(imageName(*amiga.cell(1, 2)), amigaTile(styles::caves, 17));
    EXPECT_EQ(imageName(*amiga.cell(2, 2)), amigaTile(styles::caves, 18));
    EXPECT_EQ(imageName(*amiga.cell(3, 2)), amigaTile(styles::caves, 19));
    EXPECT_EQ(imageName(*amiga.cell(5, 2)), amigaTile(styles::caves, 16));

    // Grey and back keep the chosen frame.
    game& g = amiga.controller();
    g.field().rewinding = true;
    // The same call works in both directions: it reads the rewinding flag, so the flag must be set
    // before it.
    amiga.cell(2, 2)->setBlackAndWhite();
    EXPECT_EQ(imageName(*amiga.cell(2, 2)), "amigaGray/18");
    g.field().rewinding = false;
    amiga.cell(2, 2)->setBlackAndWhite();
    EXPECT_EQ(imageName(*amiga.cell(2, 2)), amigaTile(styles::caves, 18));

    levelWorld c64;
    c64.field().graphicStyle = game::graphicsStyles::c64;
    c64.playLevel(1, rows);
    for (int x : {1, 2, 3, 5}) EXPECT_EQ(imageName(*c64.cell(x, 2)), "c64/16") << x;
}

TEST(dirtAppearance, digThrowsEightPuffsAndTheRestOfTheRowJoinsAnew) {
    levelWorld lw;
    game& g = lw.controller();
    g.field().graphicStyle = game::graphicsStyles::amiga;
    lw.playLevel(1, R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        .K%%%......
        #########G.)",
                 styles::water);
    EXPECT_EQ(imageName(*lw.cell(3, 6)), amigaTile(styles::water, 18));
    rest(lw);
    mapObject* dug = lw.cell(2, 6);
    // Counts all the canvas children, so that the later comparison also shows that the dig added
    // nothing besides its eight puffs.
    const int puffsBefore = static_cast<int>(g.gameCanvas->children().size());
    press(lw, 'R');

    // The dug piece is only switched off, not destroyed, so its position can still be read below
    // to place the puffs.
    EXPECT_FALSE(dug->object().activeSelf());
    EXPECT_EQ(lw.cell(2, 6), static_cast<mapObject*>(g.field().dummyBG));
    EXPECT_TRUE(lw.fx(game::sfxNum::dig).isPlaying());
    int puffs = 0;
    for (const auto& child : g.gameCanvas->children())
        if (auto* dust = child->getComponent<dirtDustScript>()) {
            ++puffs;
            EXPECT_EQ(dust->baseSprite, 3 * 4);  // the water run of a 20-image list
            EXPECT_NEAR(child->position().x, dug->object().position().x, 0.625f);
            EXPECT_NEAR(child->position().y, dug->object().position().y, 0.625f);
        }
    EXPECT_EQ(puffs, 8);
    EXPECT_EQ(static_cast<int>(g.gameCanvas->children().size()), puffsBefore + 8);
    // The former middle piece has lost its left neighbour and becomes the left end, while the
    // piece in column 4 stays the right end.
    EXPECT_EQ(imageName(*lw.cell(3, 6)), amigaTile(styles::water, 17));
    EXPECT_EQ(imageName(*lw.cell(4, 6)), amigaTile(styles::water, 19));
}

TEST(dirtAppearance, redrawAfterDiggingTheMiddleOfThreeUnjoinsTheOuterTwo) {
    levelWorld lw;
    game& g = lw.controller();
    g.field().graphicStyle = game::graphicsStyles::amiga;
    lw.playLevel(1, R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        K.%%%......
        #########G.)");
    // Does by hand what a dig does to the field: switch the piece off, then put dummyBG in its
    // cell. This has to come before redrawDirt, which picks shapes from the neighbours it finds.
    // The outer two then have none and both turn into single pieces.
    g.field().cellAt(lw.column(3), 6)->object().setActive(false);
    g.field().setCell(lw.column(3), 6, g.field().dummyBG);
    g.field().redrawDirt();
    EXPECT_EQ(imageName(*lw.cell(2, 6)), amigaTile(styles::caves, 16));
    EXPECT_EQ(imageName(*lw.cell(4, 6)), amigaTile(styles::caves, 16));
}

TEST(shadowAppearance, masksPickTheirSpriteAndLieOverLaddersOnlyInSixteenBit) {
    world w;
    w.registerScene("s", [](scene&) {});
    w.loadSceneAdditive("s");
    sceneObject& o = w.createObject("shadow");
    auto& renderer = o.addComponent<spriteRenderer>();
    auto& shadow = o.addComponent<bgShadow>();
    shadow.spriteImages = testSheets().shadows;
    shadow.spriteImagesC64 = testSheets().c64;  // any list of six or more
    struct maskCase {
        int mask, entry;
    };
    // Masks 1 to 7 are covered, and 6 and 7 share an entry. Mask 1 uses entry 5, which is why a
    // list needs at least six images.
    for (const maskCase& c : {maskCase{1, 5}, maskCase{2, 0}, maskCase{3, 1}, maskCase{4, 2}, maskCase{5, 3},
                              maskCase{6, 4}, maskCase{7, 4}}) {
        shadow.setShadow(c.mask, true);
        EXPECT_EQ(renderer.image->name, "shadow/" + std::to_string(c.entry)) << c.mask;
        EXPECT_EQ(renderer.sortingOrder, 2);
    }
    // The flag picks both the list and the layer: order 2 lies over a ladder drawn at 1, while
    // order 1 lies under the lone c64 platform drawn at 2.
    shadow.setShadow(6, false);
    EXPECT_EQ(renderer.image->name, "c64/4");
    EXPECT_EQ(renderer.sortingOrder, 1);
    // A mask of 0 stands for no shadow shape at all and is refused with an exception.
    EXPECT_THROW(shadow.setShadow(0, true), std::logic_error);
}
