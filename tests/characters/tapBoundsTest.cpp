#include <gtest/gtest.h>

#include <limits>

#include "rewind/playWorld.h"

using namespace kw;
using playTest::playWorld;

// A tap anywhere, however far off the field or at no number at all, is a tap outside the level:
// no marker, no sound, no walk, and no arithmetic that overflows on the way to a cell.
TEST(tapBounds, aTapFarOffOrAtNoNumberIsOutsideTheLevel) {
    const float big = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const vec2 farOff[] = {{5, -2147483647.0f}, {5, 2147483648.0f}, {big, -3},
                           {-big, -3},          {5, -inf},          {nan, -3}};
    playWorld pw;
    pw.play(2, playTest::overAFloor(".K.........", ".........M."));
    player* kesta = pw.character(0);
    const game& g = pw.g();
    for (const vec2& at : farOff) {
        kesta->touchPos = at;
        kesta->hadTap = true;
        pw.frame();
        EXPECT_FALSE(g.touchSprite()->isEnabled()) << at.x << ", " << at.y;
        EXPECT_FALSE(kesta->isAutowalking());
    }
    // And through the pointer itself: a press a long way off the picture.
    pw.input.pointerDown(mousePointerId, {3e38f, 100});
    pw.frame();
    pw.input.pointerUp(mousePointerId, {3e38f, 100});
    pw.frame(2);
    EXPECT_FALSE(g.touchSprite()->isEnabled());
    EXPECT_FALSE(pw.sounded(game::sfxNum::error));
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(1));
    // The same way in, a tap on the level is taken.
    kesta->touchPos = {static_cast<float>(pw.lw.column(3)), -3};
    kesta->hadTap = true;
    pw.frame();
    EXPECT_TRUE(g.touchSprite()->isEnabled());
}
