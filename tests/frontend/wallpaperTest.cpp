/*
 * Checks the scrolling wallpaper: how its two decal patterns are laid out, how they drift and
 * wrap, and how themes and the logo's colour cycle set their colours. wallpaperWorld builds a
 * small scene whose sizes give round numbers, so expected positions can be worked out by hand. The
 * layout comes from start(), which one test calls directly and the others reach through the first
 * step() of the world. Tests that alter the set-up before start() do so between building the
 * fixture and that step.
 */
#include <gtest/gtest.h>

#include <deque>

#include "effects/wallpaper.h"
#include "levelplay/staticVars.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"

using namespace kw;

namespace {

// Opaque white pixels, so the picture adds no colour of its own. The tests depend on its size and
// its address.
sprite blank(const char* name, int w, int h) {
    return sprite{name, w,    h,
                  0.5f, 0.5f, std::vector<rgba8>(static_cast<std::size_t>(w * h), rgba8{255, 255, 255, 255})};
}

// A 16 × 10 view (half-height 5, aspect 1.6) and a wallpaper with one picture per theme and a
// 176 × 40 logo mask (11 × 2.5 units) centred at y = 2.
struct wallpaperWorld {
    // The wallpaper keeps pointers into this container, and a deque does not move its elements
    // when more are pushed at the end. It is declared before the world so that the pictures
    // outlive the objects that point to them.
    std::deque<sprite> pictures;
    world w;
    wallpaper* paper = nullptr;
    camera* cam = nullptr;

    explicit wallpaperWorld(bool finale = false) {
        // The order of the names fixes the indexes used in build(): 0 to 5 are the themes as
        // listed, 6 is the mask pushed after them.
        for (const char* name : {"cave", "space", "egypt", "water", "spooky", "star"})
            pictures.push_back(blank(name, 16, 16));
        pictures.push_back(blank("mask", 176, 40));
        // The callback captures this, so the fixture must stay where it was built. Loading the
        // scene runs build() at once, which is why paper and cam can be used right after
        // construction.
        w.registerScene("test", [this, finale](scene& s) { build(s, finale); });
        w.loadSceneAdditive("test");
    }

    void build(scene& s, bool finale) {
        sceneObject& camObject = s.createObject("Main Camera");
        camObject.localPosition = {0, 0, -10};
        cam = &camObject.addComponent<camera>();
        cam->orthographicSize = 5;
        cam->aspect = 1.6f;

        sceneObject& o = s.createObject("wallpaper");
        paper = &o.addComponent<wallpaper>();
        paper->caveTexture = &pictures[0];
        paper->spaceTexture = &pictures[1];
        paper->egyptTexture = &pictures[2];
        paper->waterTexture = &pictures[3];
        paper->spookyTexture = &pictures[4];
        paper->starTexture = &pictures[5];
        // Leaving this pointer null is what puts the wallpaper into its finale mode.
        if (!finale)
            paper->wallpaperDecal = &o.createChild("decal").addComponent<spriteRenderer>(&pictures[5]);
        paper->logoDecal = &o.createChild("logoDecal").addComponent<spriteRenderer>(&pictures[5]);
        sceneObject& mask = o.createChild("logoMask");
        mask.localPosition = {0, 2, 0};
        paper->logoMask = &mask.addComponent<spriteMask>(&pictures[6]);
        paper->logoBG = &mask.createChild("logoBackground").addComponent<spriteRenderer>(&pictures[6]);
    }

    vec3 at(const std::vector<spriteRenderer*>& list, std::size_t i) const {
        return list[i]->object().localPosition;
    }
};

// Blends each channel in a straight line: f = 0 gives a, f = 1 gives b. Alpha is fixed at 1.
colour mixed(staticVars::colours a, staticVars::colours b, float f) {
    const colour x = staticVars::getColour(a), y = staticVars::getColour(b);
    return {x.r + (y.r - x.r) * f, x.g + (y.g - x.g) * f, x.b + (y.b - x.b) * f, 1};
}

void expectColour(const colour& actual, const colour& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

}  // namespace

TEST(wallpaper, laysBothPatternsOutFromTheTopRight) {
    wallpaperWorld ww;
    wallpaper& p = *ww.paper;
    p.start();  // the first run alone, before any drift
    EXPECT_FLOAT_EQ(p.cameraWidth, 16);
    EXPECT_FLOAT_EQ(p.cameraHeight, 10);
    // Four rows of six. Five gaps span the width, 16 / 5 = 3.2, and three gaps span the height, 10
    // / 3, so the outer decals lie on the edges of the view.
    ASSERT_EQ(p.decalList.size(), 24u);
    EXPECT_FLOAT_EQ(p.wallpaperXSpacing, 3.2f);
    EXPECT_FLOAT_EQ(p.wallpaperYSpacing, 10.0f / 3);
    const float topRow[] = {8, 4.8f, 1.6f, -1.6f, -4.8f, -8};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(ww.at(p.decalList, i).x, topRow[i], 1e-5f);
        EXPECT_FLOAT_EQ(ww.at(p.decalList, i).y, 5);
    }
    // Index 6 opens the second row, which is shifted right by half a spacing: 8 + 1.6 = 9.6.
    EXPECT_NEAR(ww.at(p.decalList, 6).x, 9.6f, 1e-5f);
    EXPECT_NEAR(ww.at(p.decalList, 6).y, 5 - 10.0f / 3, 1e-5f);
    // The last decal is in the fourth row, three gaps below the top: 5 - 3 × 10 / 3 = -5.
    EXPECT_NEAR(ww.at(p.decalList, 23).y, -5, 1e-5f);

    // The logo's field: 11 × 2.5 around x = 0 and the mask's centre height.
    ASSERT_EQ(p.logoDecalList.size(), 24u);
    // The same grid fitted to the mask: 11 / 5 = 2.2. It starts at half the width, 5.5, and at 2 +
    // 1.25 = 3.25, and its fourth row, from index 18, lies 2.5 lower at 0.75.
    EXPECT_FLOAT_EQ(p.xSpacing, 2.2f);
    EXPECT_NEAR(ww.at(p.logoDecalList, 0).x, 5.5f, 1e-5f);
    EXPECT_NEAR(ww.at(p.logoDecalList, 0).y, 3.25f, 1e-5f);
    EXPECT_NEAR(ww.at(p.logoDecalList, 18).y, 0.75f, 1e-5f);
}

TEST(wallpaper, driftsRightAndDownAndWrapsByOnePeriod) {
    wallpaperWorld ww;
    ww.w.step();
    wallpaper& p = *ww.paper;
    const float dt = frameTime::fixedStep;
    // The second row's first decal started at 9.6, on the wrap line, so it went round at once.
    EXPECT_NEAR(ww.at(p.decalList, 6).x, 9.6f + dt / 3 * 3.2f - 19.2f, 1e-4f);
    // The drift is one spacing to the right in three seconds and one spacing down in five. The
    // period used for the wrap above is six spacings, 6 × 3.2 = 19.2.
    EXPECT_NEAR(ww.at(p.decalList, 0).x, 8 + dt / 3 * 3.2f, 1e-4f);
    EXPECT_NEAR(ww.at(p.decalList, 0).y, 5 - dt / 5 * (10.0f / 3), 1e-4f);
    // The bottom row reaches −5 − spacing / 2 and comes back at the top.
    p.decalList[18]->object().localPosition.y = -5 - 10.0f / 6 + 0.001f;
    // The decal was put 0.001 above the line, so the drift of this one step carries it across.
    ww.w.step();
    EXPECT_GT(ww.at(p.decalList, 18).y, 5);
}

TEST(wallpaper, themesSetPictureBackgroundAndDarkerDecals) {
    // The step runs start(), without which there would be no decals to recolour.
    wallpaperWorld ww;
    ww.w.step();
    wallpaper& p = *ww.paper;
    p.changeWallpaper(levelStyles::water);
    const colour blue = staticVars::getColour(staticVars::lightBlue);
    EXPECT_EQ(ww.cam->backgroundColour, blue);
    for (spriteRenderer* d : p.decalList) {
        EXPECT_EQ(d->image, p.waterTexture);
        // Decals take the background colour at 0.8 of its brightness, while alpha stays at 1.
        expectColour(d->tint, {0.8f * blue.r, 0.8f * blue.g, 0.8f * blue.b, 1});
    }
    p.changeWallpaper(levelStyles::frontend);
    EXPECT_EQ(ww.cam->backgroundColour, staticVars::getColour(staticVars::red));
    EXPECT_EQ(p.decalList[5]->image, p.starTexture);
    // A value without a theme must change nothing, so the picture and background of the previous
    // call remain.
    p.changeWallpaper(static_cast<levelStyles>(9));
    EXPECT_EQ(p.decalList[5]->image, p.starTexture);
    EXPECT_EQ(ww.cam->backgroundColour, staticVars::getColour(staticVars::red));
}

TEST(wallpaper, logoColoursHoldFourSecondsAndFadeInTheFifth) {
    struct moment {
        float counter;
        colour decals, background;
    };
    // Each colour pair has five seconds, and the fade fills the last of them: at 4.5 it is half
    // done, at 5.0 the next pair is fully there. 19.5 lies in the fourth and last slot and fades
    // back to the first pair, so the cycle closes after 20 seconds.
    const moment table[] = {
        {2.0f, staticVars::getColour(staticVars::kestaBlue16Bit),
         staticVars::getColour(staticVars::wennaYellow16Bit)},
        {4.5f, mixed(staticVars::kestaBlue16Bit, staticVars::wennaYellow16Bit, 0.5f),
         mixed(staticVars::wennaYellow16Bit, staticVars::kestaBlue16Bit, 0.5f)},
        {5.0f, staticVars::getColour(staticVars::wennaYellow16Bit),
         staticVars::getColour(staticVars::kestaBlue16Bit)},
        {19.5f, mixed(staticVars::yellow, staticVars::kestaBlue16Bit, 0.5f),
         mixed(staticVars::teal, staticVars::wennaYellow16Bit, 0.5f)},
    };
    wallpaperWorld ww;
    ww.w.step();
    wallpaper& p = *ww.paper;
    for (const moment& m : table) {
        SCOPED_TRACE(m.counter);
        // Set one step early, because the step below adds that time before the colours are worked
        // out.
        p.logoFadeCounter = m.counter - frameTime::fixedStep;
        ww.w.step();
        expectColour(p.logoDecalList[3]->tint, m.decals);
        expectColour(p.logoBG->tint, m.background);
    }
    // Hidden logo: no colour cycle and no logo drift.
    p.logoMask->object().setActive(false);
    const float counter = p.logoFadeCounter;
    const vec3 before = ww.at(p.logoDecalList, 0);
    ww.w.step();
    EXPECT_EQ(p.logoFadeCounter, counter);
    EXPECT_EQ(ww.at(p.logoDecalList, 0), before);
}

TEST(wallpaper, finaleModeHasOnlyTheLogoAndLeavesTheCameraAlone) {
    wallpaperWorld ww(true);
    // White is set before the first step, so a change made by start() would show up as well as one
    // made by changeWallpaper.
    ww.cam->backgroundColour = white;
    ww.w.step();
    wallpaper& p = *ww.paper;
    EXPECT_TRUE(p.isFinale);
    EXPECT_TRUE(p.decalList.empty());
    EXPECT_EQ(p.logoDecalList.size(), 24u);
    p.changeWallpaper(levelStyles::spooky);
    EXPECT_EQ(ww.cam->backgroundColour, white);
}

TEST(wallpaper, aMissingLogoIsAnAuthoringFault) {
    wallpaperWorld ww;
    // The pointer is cleared after the scene is built but before start() has run, so the exception
    // comes out of the first step.
    ww.paper->logoMask = nullptr;
    EXPECT_THROW(ww.w.step(), std::logic_error);
}
