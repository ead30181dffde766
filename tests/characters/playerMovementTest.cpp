/*
 * Taps one direction at a time in small levels and checks where a character ends up, which
 * animation runs on the way and what becomes of the cells and enemies around it. The usual test
 * lets the level settle with rest(), presses a key for one frame, then steps frame by frame or
 * rests again before it looks at the result. Automatic walks and climbs are started by writing
 * their counts directly, in place of a tap. Level columns go through lw.column() before they are
 * compared with tile positions, while rows are used as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/moveSteps.h"
#include "platform/audio/soundSource.h"

using namespace kw;
using namespace kw::levelTest;
using anim = mapObject::animationTypes;
using tileTypes = game::tileTypes;
using graphics = game::graphicsStyles;

namespace {

// Kesta at level cell (2, 6) on a floor with the given cells to her right; a ghost far away
// keeps the level from being won.
std::string sidewaysLevel(const std::string& right) {
    // Padding to 11 cells makes the row as wide as the floor below it: "O#" gives "..KO#......".
    std::string row6 = "..K" + right;
    row6.resize(11, '.');
    return levelEndingIn({row6, "###########"});
}

// World y grows upwards while rows count downwards, so a character on row 3 stands at -3.
float worldY(const mapObject& piece) { return piece.object().position().y; }

}  // namespace

TEST(sidewaysStep, eachKindOfTargetCell) {
    struct targetCase {
        const char* what;
        const char* right;  // the cells to the right of Kesta
        int moved;          // columns she ends up to the right
        tileTypes target;   // the kind of the cell to her right once everything rests
        tileTypes beyond;   // and of the cell after it
        int enemiesGone;
    };
    // A character does not show in the cell it stands on: Wenna's cell reads as blank, so in the
    // last case only the zero columns moved tell that she stopped the step. With a free cell
    // beyond, the rock goes from column 3 to 4 while Kesta stays on 2, which leaves column 3
    // blank.
    const targetCase cases[] = {
        {"blank", "..", 1, tileTypes::blank, tileTypes::blank, 0},
        {"ladder", "H.", 1, tileTypes::ladder, tileTypes::blank, 0},
        {"monster", "M.", 1, tileTypes::blank, tileTypes::blank, 1},
        {"ghost", "G.", 1, tileTypes::blank, tileTypes::blank, 1},
        {"rock, free beyond", "O.", 0, tileTypes::blank, tileTypes::rock, 0},
        {"rock, wall beyond", "O#", 0, tileTypes::rock, tileTypes::wall, 0},
        {"rock, dirt beyond", "O%", 0, tileTypes::rock, tileTypes::dirt, 0},
        {"rock, rock beyond", "OO", 0, tileTypes::rock, tileTypes::rock, 0},
        {"rock, monster beyond", "OM", 0, tileTypes::rock, tileTypes::monster, 0},
        {"rock, ghost beyond", "OG", 0, tileTypes::rock, tileTypes::ghost, 0},
        {"rock, ladder beyond", "OH", 0, tileTypes::rock, tileTypes::ladder, 0},
        {"rock, Wenna beyond", "OW", 0, tileTypes::rock, tileTypes::blank, 0},
        {"dirt", "%.", 1, tileTypes::blank, tileTypes::blank, 0},
        {"wall", "#.", 0, tileTypes::wall, tileTypes::blank, 0},
        {"Wenna", "W.", 0, tileTypes::blank, tileTypes::blank, 0},
    };
    for (const targetCase& c : cases) {
        SCOPED_TRACE(c.what);
        levelWorld lw;
        game& g = lw.controller();
        lw.playLevel(1, sidewaysLevel(c.right));
        rest(lw);
        player* kesta = lw.character(0);
        // The far ghost is counted too, so the test looks at the difference: with "M." the count
        // goes from 2 to 1.
        const int enemies = g.field().monsterCount;
        // Turned left first, so that the check after the press cannot pass by the starting
        // direction alone.
        kesta->spriteRenderer->flipX = true;
        press(lw, 'R');
        EXPECT_FALSE(kesta->spriteRenderer->flipX);  // she turns even where she cannot go
        rest(lw);
        EXPECT_EQ(kesta->getTileX(), lw.column(2 + c.moved));
        EXPECT_EQ(kesta->getTileY(), 6);
        EXPECT_EQ(lw.cell(3, 6)->tileType, c.target);
        EXPECT_EQ(lw.cell(4, 6)->tileType, c.beyond);
        EXPECT_EQ(enemies - g.field().monsterCount, c.enemiesGone);
        if (c.enemiesGone || c.right[0] == '%') {
            // A cleared cell points to the field's shared background piece, hence the comparison
            // of pointers and not just of tile types.
            EXPECT_EQ(lw.cell(3, 6), static_cast<mapObject*>(g.field().dummyBG));
        }
        EXPECT_EQ(kesta->currentAnimation, anim::idle);
        EXPECT_TRUE(g.field().animatingObjects.empty());
    }
}

TEST(sidewaysStep, aRockPushEndsAnAutomaticWalkWhetherOrNotTheRockMoves) {
    for (const char* right : {"O.", "O#"}) {
        levelWorld lw;
        lw.playLevel(1, sidewaysLevel(right));
        rest(lw);
        player* kesta = lw.character(0);
        // A positive count walks right, here into the rock in the next cell. One frame has to
        // clear the whole count, from 3 to 0 and not to 2, even where the wall holds the rock in
        // place.
        kesta->autoWalkCount = 3;
        lw.steps(1);
        EXPECT_EQ(kesta->autoWalkCount, 0) << right;
    }
}

TEST(sidewaysStep, endsExactlyOnTheNextCellThenSettlesTheColumnEntered) {
    levelWorld lw;
    lw.playLevel(1, R"(
        .........G.
        ...........
        ...........
        ...........
        ...........
        ...........
        ..K........
        ###.#######)");
    rest(lw);
    player* kesta = lw.character(0);
    press(lw, 'R');
    EXPECT_EQ(kesta->currentAnimation, anim::sliding);
    int frames = 0;
    while (kesta->currentAnimation == anim::sliding) {
        lw.steps(1);
        ++frames;
    }
    // 0.35 s are 21 frames. The press has already run one frame of its own, which the tolerance of
    // one and a half frames takes in.
    EXPECT_NEAR(frames / 60.0, 0.35, 1.5 / 60);
    EXPECT_EQ(kesta->currentAnimation, anim::falling);  // the column entered has a hole under her
    // Compared without tolerance: the step has to put her on the column itself, so that the fall
    // runs straight down the hole.
    EXPECT_EQ(kesta->object().position().x, static_cast<float>(lw.column(3)));
    rest(lw);
    EXPECT_EQ(kesta->getTileY(), 7);
}

TEST(ladderSteps, steppingDownOntoALadderThenLettingGoAboveEmptySpace) {
    levelWorld lw;
    game& g = lw.controller();
    lw.playLevel(1, R"(
        .........G.
        ...........
        ...........
        ...K.......
        ...H.......
        ...........
        ...........
        ...........)");
    rest(lw);
    player* kesta = lw.character(0);
    press(lw, 'D');
    EXPECT_EQ(kesta->currentAnimation, anim::enteringLadder);
    EXPECT_FLOAT_EQ(worldY(*kesta), -3.18f);          // 0.18 down at once
    EXPECT_TRUE(g.field().animatingObjects.empty());  // the short step onto the ladder does not register
    rest(lw);
    EXPECT_EQ(kesta->getTileY(), 4);
    EXPECT_TRUE(kesta->onLadder());

    press(lw, 'D');  // on the ladder, over empty space
    EXPECT_EQ(kesta->currentAnimation, anim::falling);
    rest(lw);
    EXPECT_EQ(kesta->getTileY(), 7);
    EXPECT_FALSE(kesta->ignoreLadder);  // used up by the fall
}

TEST(ladderSteps, upIntoOpenSpaceLeavesTheLadderAtPointEightyTwoThenNinetyFive) {
    struct styleCase {
        graphics style;
        const char* early;  // the frame of the first part of the exit
        const char* late;
        float lateHeight;
    };
    for (const styleCase& c : {styleCase{graphics::amiga, "amigaFrames/14", "amigaFrames/15", 0.95f},
                               styleCase{graphics::c64, "c64Frames/7", "c64Frames/7", 0.82f}}) {
        levelWorld lw;
        lw.field().graphicStyle = c.style;
        lw.playLevel(1, levelEndingIn({"...H.......", "..KH.......", "###########"}));
        rest(lw);
        player* kesta = lw.character(0);
        press(lw, 'R');
        rest(lw);
        // This climb goes from row 6 to row 5, the top of the ladder; the press measured below
        // then leads into the open row 4.
        press(lw, 'U');
        rest(lw);
        ASSERT_EQ(kesta->getTileY(), 5);
        const float start = worldY(*kesta);
        press(lw, 'U');
        int frames = 0;
        while (kesta->currentAnimation == anim::climbing_ladder) {
            lw.steps(1);
            ++frames;
        }
        ASSERT_EQ(kesta->currentAnimation, anim::exitingLadder);
        // The climbing part ends at 0.82 of the cell: 0.82 * 0.35 s is 0.287 s, about 17 frames.
        EXPECT_NEAR(frames / 60.0, 0.82 * 0.35, 1.5 / 60);
        EXPECT_NEAR(worldY(*kesta) - start, 0.82f, 1e-5);
        lw.steps(1);
        EXPECT_EQ(imageName(*kesta), c.early);
        EXPECT_NEAR(worldY(*kesta) - start, 0.82f, 1e-5);
        // With the single step above this makes 13 frames, about 0.217 s; 12 would sit right on
        // the border of 0.2 s.
        lw.steps(12);  // past 0.2 s of the exit
        EXPECT_EQ(imageName(*kesta), c.late);
        EXPECT_NEAR(worldY(*kesta) - start, c.lateHeight, 1e-5);
        rest(lw);
        EXPECT_NEAR(worldY(*kesta) - start, 1.0f, 1e-5);
        EXPECT_EQ(kesta->getTileY(), 4);
        EXPECT_FALSE(kesta->onLadder());
    }
}

TEST(ladderSteps, upIntoAnotherLadderNeverLeavesIt) {
    levelWorld lw;
    lw.playLevel(1, levelEndingIn({"...H.......", "...H.......", "..KH.......", "###########"}));
    rest(lw);
    player* kesta = lw.character(0);
    press(lw, 'R');
    rest(lw);
    press(lw, 'U');
    // The ladder goes on in row 4, above the cell she climbs to, so the exit animation must not
    // appear. It is looked for before each step, because the resting state at the end would not
    // show that it had run.
    bool exited = false;
    while (kesta->currentAnimation != anim::idle) {
        exited = exited || kesta->currentAnimation == anim::exitingLadder;
        lw.steps(1);
    }
    EXPECT_FALSE(exited);
    EXPECT_EQ(kesta->getTileY(), 5);
    EXPECT_EQ(imageName(*kesta), "c64Frames/11");  // holding on: the climbing frame 3
}

// A sideways key held during a tapped climb must not take the character off the ladder: the
// climb's count would be left with no ladder to finish on, and the character busy for good.
TEST(ladderSteps, anAutomaticClimbIgnoresSidewaysKeysAndEnds) {
    // The wall closes the right side on the starting row only. One cell higher, in row 5, the cell
    // beside the ladder is open, so there the held key could take her off it.
    levelWorld lw;
    lw.playLevel(1, levelEndingIn({"...H.......", "...H.......", "..KH#......", "###########"}));
    rest(lw);
    player* kesta = lw.character(0);
    press(lw, 'R');
    rest(lw);
    const int ladderX = kesta->getTileX();
    const int startY = kesta->getTileY();
    kesta->autoClimbCount = -2;  // as a tap two cells up the ladder sets it
    lw.controller().rightPressed = true;
    // Ends on the first idle frame after the row has changed, with the climb half done: she has
    // gone from row 6 to 5 and one more cell is to come. The limit of 60 frames lets a stuck climb
    // fail the checks below instead of looping for good.
    for (int i = 0; i < 60 && (kesta->getTileY() == startY || kesta->currentAnimation != anim::idle); ++i)
        lw.steps(1);
    lw.steps(1);  // the idle frame between the two climbs, where the key used to win
    lw.controller().rightPressed = false;
    rest(lw);
    EXPECT_EQ(kesta->getTileX(), ladderX);
    EXPECT_EQ(kesta->getTileY(), startY - 2);
    EXPECT_FALSE(kesta->isAutowalking());
}

TEST(ladderSteps, neverIntoTheOtherCharacter) {
    levelWorld lw;
    lw.playLevel(1, levelEndingIn({"...W.......", "...H.......", "..KH.......", "###########"}));
    rest(lw);
    player* wenna = lw.character(0);  // built first, so the active one
    player* kesta = lw.character(1);
    // Control is switched by the flags alone. Without this the keys would go to Wenna, and Kesta
    // would stay blocked.
    wenna->activePlayer = false;
    kesta->activePlayer = true;
    press(lw, 'R');
    rest(lw);
    press(lw, 'U');
    rest(lw);
    ASSERT_EQ(kesta->getTileY(), 5);
    // A negative count climbs up. It is set beside the key so that the test can see the refusal
    // clear it.
    kesta->autoClimbCount = -1;
    press(lw, 'U');  // Wenna stands at the top of the ladder
    rest(lw);
    EXPECT_EQ(kesta->getTileY(), 5);
    EXPECT_EQ(kesta->currentAnimation, anim::idle);
    EXPECT_EQ(kesta->autoClimbCount, 0) << "a refused ladder step ends an automatic climb";
    EXPECT_EQ(wenna->getTileY(), 4);
}

TEST(ladderSteps, upWhileNotOnALadderDoesNothingAndKeepsAnAutomaticClimb) {
    levelWorld lw;
    lw.playLevel(1, sidewaysLevel(".."));
    rest(lw);
    player* kesta = lw.character(0);
    // Unlike a refusal by the other character, standing off a ladder does not use up the count: it
    // is still -2 after the frame.
    kesta->autoClimbCount = -2;
    lw.steps(1);
    EXPECT_EQ(kesta->currentAnimation, anim::idle);
    EXPECT_EQ(kesta->autoClimbCount, -2);
}

TEST(levelStart, facesTheOpenSideOrElseTheMiddle) {
    struct facingCase {
        const char* row;
        bool facesLeft;
    };
    // With one side open she faces it, so the wall in ".K#" turns her left. With both open or both
    // closed the middle, column 5, decides: from column 8 she looks left, from column 1 right, and
    // on column 5 itself right.
    for (const facingCase& c :
         {facingCase{".K#........", true}, facingCase{"#K.........", false}, facingCase{".K.........", false},
          facingCase{"........K..", true}, facingCase{"#K#........", false}, facingCase{".......#K#.", true},
          facingCase{"#####K#####", false}, facingCase{"######K####", true}}) {
        levelWorld lw;
        lw.playLevel(1, levelEndingIn({c.row, "###########"}));
        EXPECT_EQ(lw.character(0)->spriteRenderer->flipX, c.facesLeft) << c.row;
    }
}

TEST(movementBlock, onlyTheActiveCharacterMovesAndOnlyWhenNothingElseDoes) {
    levelWorld lw;
    game& g = lw.controller();
    lw.playLevel(1, R"(
        .........G.
        ...........
        ...........
        ...........
        ...........
        ...........
        ..K....W...
        ###########)");
    player* kesta = lw.character(0);
    player* wenna = lw.character(1);
    EXPECT_TRUE(kesta->playerMovementBlocked());  // the entrance pause still runs
    rest(lw);
    lw.steps(1);
    EXPECT_FALSE(kesta->playerMovementBlocked());
    EXPECT_TRUE(wenna->playerMovementBlocked());
    EXPECT_EQ(imageName(*wenna), "c64Frames/15");  // frozen
    // Each reason to block is set and taken back by itself, so that no check passes because of
    // another one.
    g.pauseState = game::pauseStates::menu;
    EXPECT_TRUE(kesta->playerMovementBlocked());
    g.pauseState = game::pauseStates::none;
    g.field().rewinding = true;
    EXPECT_TRUE(kesta->playerMovementBlocked());
    g.field().rewinding = false;

    kesta->hadTap = true;  // a tap that arrives while blocked is dropped
    g.pauseState = game::pauseStates::menu;
    press(lw, 'R');
    EXPECT_FALSE(kesta->hadTap);
    EXPECT_EQ(kesta->currentAnimation, anim::idle);
    g.pauseState = game::pauseStates::none;

    // Hands over control at once: the next press already moves Wenna, and Kesta, now inactive,
    // ignores it.
    g.field().swapPlayer(false);
    press(lw, 'L');
    EXPECT_EQ(wenna->currentAnimation, anim::sliding);
    EXPECT_EQ(kesta->currentAnimation, anim::idle);
}
