/*
 * Checks how sprites, masks and UI images end up as exact pixels, mostly by rendering tiny worlds
 * into an 8 × 8 framebuffer. The fixture builds a world with one camera; a test adds renderers,
 * changes their fields and calls picture(), which renders again and turns the pixels into rows of
 * letters. Tests without the fixture compare clipped with unclipped drawing, check the framebuffer
 * size chosen for an aspect and check the camera's mapping between world and screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/world.h"
#include "platform/frame/rasteriser.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"
#include "platform/render/spriteBlit.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/uiRect.h"

namespace kw {
namespace {

constexpr rgba8 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255};
// SetUp gives the camera this same colour as fractions of 255, so a pixel that was only cleared
// reads as '.' in picture(). Change both together.
constexpr rgba8 bg{10, 20, 30, 255};

// Pixels run row by row from the top and must number w · h. The pivot keeps its default, which the
// first test shows to be the centre.
sprite makeSprite(int w, int h, std::vector<rgba8> px) {
    sprite s;
    s.name = "test";
    s.width = w;
    s.height = h;
    s.pixels = std::move(px);
    return s;
}

// An 8 × 8 framebuffer looking at half a world unit around the origin: 16 pixels per unit, the
// world origin on the corner between pixels 3 and 4.
struct rasterFixture : ::testing::Test {
    world w;
    framebuffer fb{8, 8};
    sprite quad = makeSprite(2, 2, {R, G, B, W});  // top row R G, bottom row B W

    void SetUp() override {
        w.registerScene("s", [](scene&) {});
        w.loadSceneAdditive("s");
        auto& cam = w.createObject("camera").addComponent<camera>();
        cam.object().localPosition = {0, 0, -10};
        // Half the height of the view: 2 · 0.25 = 0.5 units over 8 pixels gives the fixture its
        // scale.
        cam.orthographicSize = 0.25f;
        cam.aspect = 1;
        cam.pixelHeight = 8;
        cam.backgroundColour = {10 / 255.f, 20 / 255.f, 30 / 255.f, 1};
    }
    // The component gets the sprite's address, so s has to outlive the last render; a temporary
    // would leave it dangling.
    spriteRenderer& add(const sprite& s, vec3 at = {}, int order = 0) {
        auto& o = w.createObject("sprite");
        o.localPosition = at;
        return o.addComponent<spriteRenderer>(&s, order);
    }
    // The framebuffer as rows of keys, for readable expectations.
    std::vector<std::string> picture() {
        // Each call renders anew, so a field changed since the last call shows in the next
        // picture.
        renderWorld(w, fb);
        std::vector<std::string> rows;
        for (int y = 0; y < fb.height; ++y) {
            std::string row;
            for (int x = 0; x < fb.width; ++x) {
                const rgba8 p = fb.at(x, y);
                row += p == R ? 'R' : p == G ? 'G' : p == B ? 'B' : p == W ? 'W' : p == bg ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

using rows = std::vector<std::string>;

TEST_F(rasterFixture, spriteLandsCentredOnItsPositionAndMoves16PixelsPerUnit) {
    auto& r = add(quad);
    EXPECT_EQ(picture(), (rows{"........", "........", "........", "...RG...", "...BW...", "........",
                               "........", "........"}));
    // World y points up while rows count down, so -1/16 moves the quad from rows 3 and 4 to rows 4
    // and 5.
    r.object().localPosition = {2 / 16.f, -1 / 16.f, 0};
    EXPECT_EQ(picture()[4], ".....RG.");
    EXPECT_EQ(picture()[5], ".....BW.");
}

TEST_F(rasterFixture, flipTintScaleAndRotation) {
    auto& r = add(quad);
    r.flipX = true;
    EXPECT_EQ(picture()[3], "...GR...");
    EXPECT_EQ(picture()[4], "...WB...");
    r.flipX = false;

    r.object().localScale = {2, 2, 1};
    EXPECT_EQ(picture(), (rows{"........", "........", "..RRGG..", "..RRGG..", "..BBWW..", "..BBWW..",
                               "........", "........"}));
    r.object().localScale = {1, 1, 1};

    r.object().localRotation = 90;  // counter-clockwise: the top row turns into the left column
    EXPECT_EQ(picture()[3], "...GW...");
    EXPECT_EQ(picture()[4], "...RB...");
    r.object().localRotation = 0;

    // The tint multiplies channel by channel: white becomes 255, 127.5 rounded to 128, and 0,
    // while blue keeps nothing and turns black.
    r.tint = {1, 0.5f, 0, 1};
    renderWorld(w, fb);
    EXPECT_EQ(fb.at(4, 4), (rgba8{255, 128, 0, 255}));
    EXPECT_EQ(fb.at(3, 4), (rgba8{0, 0, 0, 255}));
}

TEST_F(rasterFixture, sortingOrderThenHierarchyOrder) {
    // A 1 × 1 sprite at the origin spans 3.5 to 4.5 in pixels. A pixel centre on its left or top
    // edge counts, one on the opposite edge does not, so it lands on pixel (3, 3).
    const sprite red = makeSprite(1, 1, {R}), blue = makeSprite(1, 1, {B}), green = makeSprite(1, 1, {G});
    add(red, {}, 1);
    add(blue, {}, 0);
    EXPECT_EQ(picture()[3][3], 'R');  // higher order on top although added first
    add(green, {}, 1);
    EXPECT_EQ(picture()[3][3], 'G');  // same order: later in the hierarchy on top
}

TEST_F(rasterFixture, hiddenRenderersDrawNothing) {
    auto& r = add(quad);
    // forcedOff hides the renderer but leaves its enabled state alone, so each switch is reset
    // before the next way of hiding is tried.
    r.forcedOff = true;
    EXPECT_EQ(picture()[3], "........");
    EXPECT_TRUE(r.isEnabled());
    r.forcedOff = false;
    r.setEnabled(false);
    EXPECT_EQ(picture()[3], "........");
    r.setEnabled(true);
    auto& parent = w.createObject("parent");
    r.object().setParent(&parent);
    parent.setActive(false);
    EXPECT_EQ(picture()[3], "........");
}

TEST_F(rasterFixture, alphaBlendsSourceOver) {
    const sprite half = makeSprite(1, 1, {{255, 0, 0, 128}});
    auto& r = add(half);
    renderWorld(w, fb);
    EXPECT_EQ(fb.at(3, 3), (rgba8{133, 10, 15, 255}));  // 255·128/255 + 10·127/255 …
    r.tint.a = 0.5f;                                    // the tint's alpha multiplies
    r.animationAlpha = 0.5f;                            // and so does an animation's fade
    // The camera clears first, so this blends over the background and not over the earlier result:
    // red is 32 + 10·223/255 ≈ 40.7, stored as 41.
    renderWorld(w, fb);
    EXPECT_EQ(fb.at(3, 3), (rgba8{41, 17, 26, 255}));  // alpha 128 · 0.25 ≈ 32
}

TEST_F(rasterFixture, masksShowInsideOrOutside) {
    const sprite big = makeSprite(4, 4, std::vector<rgba8>(16, W));
    const sprite maskShape = makeSprite(2, 1, {W, {0, 0, 0, 100}});  // the right pixel is below the cut
    auto& inside = add(big);
    inside.masking = maskInteraction::visibleInsideMask;
    EXPECT_EQ(picture()[3], "........");  // no mask yet: nothing is inside one
    auto& m = w.createObject("mask").addComponent<spriteMask>(&maskShape);
    // Half a pixel up puts the mask, one pixel high, exactly on row 3 and columns 3 and 4;
    // unshifted, its upper and lower edges would run through pixel centres.
    m.object().localPosition = {0, 0.5f / 16, 0};
    EXPECT_EQ(picture(), (rows{"........", "........", "........", "...W....", "........", "........",
                               "........", "........"}));
    // Pixel (4, 3) lies under the mask's faint texel, so it counts as outside and stays white.
    inside.masking = maskInteraction::visibleOutsideMask;
    EXPECT_EQ(picture(), (rows{"........", "........", "..WWWW..", "..W.WW..", "..WWWW..", "..WWWW..",
                               "........", "........"}));
    const worldRect b = m.bounds();
    EXPECT_FLOAT_EQ(b.width(), 2 / 16.f);
    EXPECT_FLOAT_EQ(b.centreY(), 0.5f / 16);
}

TEST_F(rasterFixture, wholePixelPathAgreesWithExactMapping) {
    // A sprite at fractional pixel positions must land where the general inverse mapping puts it
    // (offsets keep the edges off pixel centres, where a scale of 1.0001 may rightly cover one more).
    const sprite s = makeSprite(3, 2, {R, G, B, W, R, G});
    auto& r = add(s);
    for (float dx : {0.3f, 0.7f, 1.2f, -0.4f, 2.6f}) {
        // For dx = 0.3 the sprite sits 0.3 pixels right and 0.15 down. It spans 2.8 to 5.8 across
        // and 3.15 to 5.15 down, which covers the centres of columns 3 to 5 and rows 3 and 4.
        r.object().localPosition = {dx / 16, -dx / 32, 0};
        r.object().localScale = {1, 1, 1};
        const auto fast = picture();
        r.object().localScale = {1.0001f, 1.0001f, 1};
        EXPECT_EQ(picture(), fast) << "offset " << dx;
    }
}

TEST_F(rasterFixture, clearModeNoneKeepsThePreviousFrame) {
    fb.fill(R);
    mainCamera(w)->clear = clearMode::none;
    EXPECT_EQ(picture()[0], "RRRRRRRR");
}

TEST_F(rasterFixture, canvasesDrawOverEveryWorldSprite) {
    // The quad fills the same four pixels as the panel, so blue there proves that even a high
    // sorting order does not lift a sprite above a canvas.
    add(quad, {}, 1000);
    auto& c = w.createObject("canvas");
    c.addComponent<canvas>();
    auto& panel = c.createChild("panel");
    panel.addComponent<uiRect>(vec2{0, 0}, vec2{3, 3}, vec2{2, 2},
                               vec2{0, 0});  // pixels 3..4 from the top-left
    panel.addComponent<image>(nullptr, colour{0, 0, 1, 1});
    EXPECT_EQ(picture()[3], "...BB...");
    EXPECT_EQ(picture()[4], "...BB...");
}

TEST_F(rasterFixture, imagesStretchOrKeepTheirNineSliceBorders) {
    auto& c = w.createObject("canvas");
    c.addComponent<canvas>();
    auto& o = c.createChild("frame");
    auto& layout = o.addComponent<uiRect>(vec2{0, 0}, vec2{1, 1}, vec2{5, 4}, vec2{0, 0});
    const sprite frame = makeSprite(3, 3, {R, G, R, G, B, G, R, G, R});
    auto& im = o.addComponent<image>(&frame);
    // One texel is kept on each side: in the 5 × 4 box the corners stay 1 × 1, the top and bottom
    // edges stretch to 3 pixels, the side edges to 2 and the middle to 3 × 2.
    im.border = {1, 1, 1, 1};
    EXPECT_EQ(picture(), (rows{"........", ".RGGGR..", ".GBBBG..", ".GBBBG..", ".RGGGR..", "........",
                               "........", "........"}));
    im.source = &quad;
    im.border = {};
    layout.size = {4, 4};
    EXPECT_EQ(picture(), (rows{"........", ".RRGG...", ".RRGG...", ".BBWW...", ".BBWW...", "........",
                               "........", "........"}));
}

TEST(framebufferTest, everyDrawingStaysInsideTheClipAndMatchesTheUnclippedOneThere) {
    // A sprite with every kind of pixel: opaque, clear and half transparent, 20 texels wide so
    // that the run copies take their long and short paths.
    std::vector<rgba8> texels;
    // 20 is not a multiple of 3, so the pattern shifts: row 0 starts with an opaque texel, row 1
    // with a half transparent one, row 2 with a clear one.
    for (int i = 0; i < 20 * 6; ++i)
        texels.push_back(i % 3 == 0 ? R : i % 3 == 1 ? rgba8{0, 0, 0, 0} : rgba8{0, 255, 0, 128});
    const sprite art = makeSprite(20, 6, texels);
    const auto at = [](float x, float y, float scale = 1, float turn = 0) {
        transform2d m;
        // c and d are read from b and a, so the order of the assignments matters. A scale of -1
        // without a turn makes both a and d -1, which flips both axes.
        m.a = scale * std::cos(turn), m.b = scale * std::sin(turn), m.c = -m.b, m.d = m.a, m.tx = x, m.ty = y;
        return m;
    };
    const blit::tint8 tinted{200, 255, 100, 255};
    const struct {
        const char* what;
        std::function<void(framebuffer&)> draw;
    } drawings[] = {
        {"fill", [](framebuffer& fb) { fb.fill(B); }},
        {"whole pixels",
         [&](framebuffer& fb) { blit::drawSprite(fb, art, at(3, 4), {}, nullptr, maskInteraction::none); }},
        {"mirrored",
         [&](framebuffer& fb) {
             blit::drawSprite(fb, art, at(-2, 1, -1), tinted, nullptr, maskInteraction::none);
         }},
        {"scaled and turned",
         [&](framebuffer& fb) {
             blit::drawSprite(fb, art, at(10, -3, 1.7f, 0.4f), tinted, nullptr, maskInteraction::none);
         }},
        {"box",
         [](framebuffer& fb) {
             blit::fillBox(fb, -3, 2, 30, 9, {255, 255, 0, 100});
         }},
        {"stretched",
         [&](framebuffer& fb) {
             blit::drawStretched(fb, art.pixels.data(), 20, 6, 1, -2, 27, 13, tinted, 2, 1, 3, 2);
         }},
    };
    // x1 and y1 are exclusive. In turn: an inner box, a single pixel, a box larger than the buffer
    // that must change nothing, four pixels at the right edge, and an empty box that must let
    // nothing through.
    const struct {
        int x0, y0, x1, y1;
    } clips[] = {{5, 3, 17, 9}, {0, 0, 1, 1}, {-4, -4, 40, 40}, {20, 2, 24, 3}, {9, 9, 9, 12}};
    for (const auto& d : drawings)
        for (const auto& c : clips) {
            // Fresh buffers for each pair, since the clip and the drawn pixels would carry over
            // into the next one.
            framebuffer whole(24, 12, W), clipped(24, 12, W);
            d.draw(whole);
            clipped.clipTo(c.x0, c.y0, c.x1, c.y1);
            d.draw(clipped);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 24; ++x) {
                    const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                    ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : W)
                        << d.what << ", clip " << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1
                        << ", pixel " << x << "," << y;
                }
        }
}

TEST(framebufferTest, sizeFollowsTheAspectButNeverNarrowerThanALevel) {
    // Below 13 columns (208 pixels) the picture keeps that width and the screen letterboxes it.
    const std::pair<float, int> cases[] = {{2.0f, 288},      {1.5f, 216}, {13.0f / 9, 208}, {4.0f / 3, 208},
                                           {21.0f / 9, 336}, {0.5f, 208}, {0.25f, 208},     {8.0f, 1152}};
    for (auto [aspect, width] : cases) {
        // The width is 144 · aspect but at least 208: 1.5 gives 216, while 4/3 would give 192 and
        // is raised to 208.
        const framebuffer fb = framebuffer::forAspect(aspect);
        EXPECT_EQ(fb.width, width) << aspect;
        EXPECT_EQ(fb.height, 144);
        EXPECT_EQ(fb.pixels.size(), static_cast<std::size_t>(width) * 144);
    }
    EXPECT_THROW(framebuffer::forAspect(0), std::invalid_argument);
    // NaN compares false with every number, so a plain test for aspect <= 0 would let it through.
    EXPECT_THROW(framebuffer::forAspect(std::nanf("")), std::invalid_argument);
}

TEST(cameraTest, screenToWorldRoundTripsAndFramesTheView) {
    world w;
    w.registerScene("s", [](scene&) {});
    w.loadSceneAdditive("s");
    EXPECT_EQ(mainCamera(w), nullptr);
    auto& cam = w.createObject("camera").addComponent<camera>();
    cam.object().localPosition = {8.5f, -4, -10};  // a 2:1 view whose top-left corner is (-0.5, 0.5)
    EXPECT_EQ(mainCamera(w), &cam);
    EXPECT_EQ(cam.pixelWidth(), 288);
    // 288 × 144 pixels at 16 per unit show 18 × 9 units, so the corner is at 8.5 - 9 = -0.5 and -4
    // + 4.5 = 0.5.
    const vec3 corner = cam.screenToWorld({0, 0});
    EXPECT_FLOAT_EQ(corner.x, -0.5f);
    EXPECT_FLOAT_EQ(corner.y, 0.5f);
    EXPECT_FLOAT_EQ(corner.z, -10 + cam.nearClip);
    const vec3 cell{3, -2, 0};
    // Measured from that corner with y turned downwards: 3 + 0.5 units across and 0.5 + 2 down.
    const vec2 px = cam.worldToScreen(cell);
    EXPECT_FLOAT_EQ(px.x, 3.5f * 16);
    EXPECT_FLOAT_EQ(px.y, 2.5f * 16);
    // A screen point carries no depth, so z is not compared.
    const vec3 back = cam.screenToWorld(px);
    EXPECT_FLOAT_EQ(back.x, cell.x);
    EXPECT_FLOAT_EQ(back.y, cell.y);
    cam.setEnabled(false);
    EXPECT_EQ(mainCamera(w), nullptr);
}

}  // namespace
}  // namespace kw
