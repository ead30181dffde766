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
    ASSERT_TRUE(g.firePressed) << "pressed while Kesta stands ready";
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
