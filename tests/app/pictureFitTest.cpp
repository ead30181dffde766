#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The fit lives in the SDL backend, which a build may leave out.
#ifdef KW_HAVE_SDL
#include "platform/backend/sdl/pictureFit.h"

using namespace kw;

TEST(pictureFit, wholeScalesWhenTheyFitElseAspectKeepingNearest) {
    const struct {
        int sw, sh, pw, ph;
        pictureRect want;
    } cases[] = {
        {1152, 576, 288, 144, {0, 0, 1152, 576}},      // exactly 4x
        {1280, 720, 288, 144, {64, 72, 1152, 576}},    // 4x with bars all round
        {1920, 1080, 256, 144, {64, 36, 1792, 1008}},  // 7x on a 16:9 screen
        {1000, 1000, 288, 144, {68, 284, 864, 432}},   // 3x, letterboxed
        {300, 144, 288, 144, {6, 0, 288, 144}},        // 1x
        {144, 144, 288, 144, {0, 36, 144, 72}},        // smaller than the picture: half size
        {1080,
         1920,
         208,
         144,
         {20, 600, 1040, 720}},  // a portrait screen: the narrowest picture, 5x, letterboxed
        {0, 100, 288, 144, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(fitPicture(c.sw, c.sh, c.pw, c.ph), c.want) << c.sw << "x" << c.sh;
}

TEST(pictureFit, fillScalesToTheWindowKeepingTheAspect) {
    const struct {
        int sw, sh, pw, ph;
        pictureRect want;
    } cases[] = {
        {1200, 700, 288, 144, {0, 50, 1200, 600}},    // between 4x and 5x: fills the width
        {1152, 576, 288, 144, {0, 0, 1152, 576}},     // a whole multiple stays one
        {1000, 1000, 288, 144, {0, 250, 1000, 500}},  // letterboxed, 3.47x
        {1366, 768, 304, 144, {0, 60, 1366, 647}},    // a 16:9 laptop screen: 4.49x
        {1400, 600, 288, 144, {100, 0, 1200, 600}},   // fills the height, 4.17x
        {144, 144, 288, 144, {0, 36, 144, 72}},       // smaller than the picture, as without fill
        {0, 100, 288, 144, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitPicture(c.sw, c.sh, c.pw, c.ph, true), c.want) << c.sw << "x" << c.sh;
}

TEST(pictureFit, everyFramebufferPixelShowsAsOneUnbrokenRunOfEvenOrNearlyEvenWidth) {
    // Nearest neighbour at any scale: framebuffer pixel s covers picture pixels
    // [firstShowing(s), firstShowing(s + 1)), in order, all of them, each run floor or ceil of
    // the scale wide.
    const struct {
        int fb, picture;
    } axes[] = {{288, 1200}, {144, 600}, {288, 1152}, {304, 1282}, {288, 144}, {208, 1919}};
    for (const auto& a : axes) {
        const double scale = double(a.picture) / a.fb;
        int widest = 0, narrowest = a.picture;
        for (int s = 0; s < a.fb; ++s) {
            const int first = firstShowing(s, a.fb, a.picture), end = firstShowing(s + 1, a.fb, a.picture);
            for (int p = first; p < end; ++p)
                ASSERT_EQ(shownPixel(p, a.fb, a.picture), s) << a.fb << "->" << a.picture;
            widest = std::max(widest, end - first), narrowest = std::min(narrowest, end - first);
        }
        EXPECT_EQ(firstShowing(0, a.fb, a.picture), 0);
        EXPECT_EQ(firstShowing(a.fb, a.fb, a.picture), a.picture);
        if (scale >= 1) {
            EXPECT_EQ(narrowest, int(scale)) << a.fb << "->" << a.picture;
            EXPECT_EQ(widest, int(std::ceil(scale))) << a.fb << "->" << a.picture;
        }
    }
}

#endif
