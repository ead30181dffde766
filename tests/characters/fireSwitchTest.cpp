// A short fire press switches characters only if the character it would take control from is
// still standing ready when fire is let go.
#include <gtest/gtest.h>

#include "rewind/playWorld.h"

using namespace kw;
using playTest::overAFloor;
using playTest::playWorld;

TEST(fireSwitch, aShortPressLetGoWhileTheCharacterWalksDoesNotSwitch) {
    playWorld pw;
    pw.play(2, overAFloor(".K.....W...", ".........M."));
    game& g = pw.g();
    player* kesta = pw.character(0);
    player* wenna = pw.character(1);
    ASSERT_TRUE(kesta->activePlayer);

    pw.hold(gameButton::fire);
    pw.frame();
    ASSERT_TRUE(g.firePressed()) << "pressed while Kesta stands ready";
    pw.hold(gameButton::right);
    pw.frame();
    ASSERT_EQ(kesta->currentAnimation, mapObject::animationTypes::sliding);
    pw.letGo(gameButton::right);
    pw.letGo(gameButton::fire);
    pw.frame();
    EXPECT_FALSE(kesta->star) << "a star sent mid-step hands over control while the step still runs";

    pw.rest();
    EXPECT_TRUE(kesta->activePlayer);
    EXPECT_FALSE(wenna->activePlayer);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(2));
    EXPECT_FLOAT_EQ(kesta->object().position().x, float(pw.lw.column(2)));
}

// A tap on the other sister let go in the frame a key starts a step: the switch blocks input
// from that frame on, so the step must not start with it (it would be recorded after the switch
// while the first sister took it).
TEST(tapSwitch, aDirectionHeldAsTheTapOnTheOtherSisterEndsStartsNoStep) {
    playWorld pw;
    pw.play(2, overAFloor(".K.....W...", ".........M."));
    player* kesta = pw.character(0);
    player* wenna = pw.character(1);
    ASSERT_TRUE(kesta->activePlayer);
    const vec2 atWenna{float(wenna->getTileX()), -float(wenna->getTileY())};

    pw.pressAt(atWenna);
    pw.frame();
    pw.releaseAt(atWenna);
    pw.hold(gameButton::right);
    pw.frame();
    pw.letGo(gameButton::right);
    EXPECT_TRUE(kesta->star) << "the tap sends the star";
    EXPECT_EQ(kesta->currentAnimation, mapObject::animationTypes::idle) << "no step starts beside the switch";

    pw.rest();
    EXPECT_TRUE(wenna->activePlayer);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(1));
}
