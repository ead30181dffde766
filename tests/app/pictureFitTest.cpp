#include <gtest/gtest.h>

// The fit lives in the SDL backend, which a build may leave out.
#ifdef KW_HAVE_SDL
#include "platform/backend/sdl/pictureFit.h"

using namespace kw;

TEST(pictureFit, wholeScalesWhenTheyFitElseAspectKeepingNearest) {
    const struct {
        int sw, sh, pw, ph;
        pictureRect want;
    } cases[] = {
        {1152, 576, 288, 144, {0, 0, 1152, 576}},     // exactly 4x
        {1280, 720, 288, 144, {64, 72, 1152, 576}},   // 4x with bars all round
        {1920, 1080, 256, 144, {64, 36, 1792, 1008}}, // 7x on a 16:9 screen
        {1000, 1000, 288, 144, {68, 284, 864, 432}},  // 3x, letterboxed
        {300, 144, 288, 144, {6, 0, 288, 144}},       // 1x
        {144, 144, 288, 144, {0, 36, 144, 72}},       // smaller than the picture: half size
        {1080, 1920, 208, 144, {20, 600, 1040, 720}}, // a portrait screen: the narrowest picture, 5x, letterboxed
        {0, 100, 288, 144, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(fitPicture(c.sw, c.sh, c.pw, c.ph), c.want) << c.sw << "x" << c.sh;
}

#endif
