#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menuLook.h"
#include "frontend/frontendWorld.h"
#include "platform/render/pixelFont.h"
#include "platform/render/spriteLibrary.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

bool isTwin(const sprite* s) { return s && s->name.ends_with("C64"); }

TEST(menuLookTest, spritesSwapToTheirTwinAndBack) {
    const sprite* frame = &sprites().get("buttonFrame");
    const sprite* twin = &sprites().get("buttonFrameC64");
    const sprite* logo = &sprites().get("logo");  // no 8-bit twin: stays in both looks
    EXPECT_EQ(spriteInLook(frame, true), twin);
    EXPECT_EQ(spriteInLook(twin, true), twin);
    EXPECT_EQ(spriteInLook(twin, false), frame);
    EXPECT_EQ(spriteInLook(frame, false), frame);
    EXPECT_EQ(spriteInLook(logo, true), logo);
    EXPECT_EQ(spriteInLook(nullptr, true), nullptr);
    // A twin takes its original's place in a 9-slice frame: same size.
    for (const sprite* s : sprites().list("frontendIconsC64")) {
        const sprite& plain = sprites().get(s->name.substr(0, s->name.size() - 3));
        EXPECT_EQ(s->width, plain.width) << s->name;
        EXPECT_EQ(s->height, plain.height) << s->name;
    }
}

// Every menu picture with an 8-bit twin shows the one of the chosen look, and every text fits its
// rectangle in the font it took; switching the look in the options turns it all at once.
TEST(menuLookTest, menusFollowTheChosenLook) {
    device d;
    d.text = storeText({{"chapter", 0}, {"music_vol", 50}, {"fx_vol", 50}, {"gfx_style", 0}});
    frontendWorld run(d);
    run.steps();
    run.fe().startOptions();
    run.steps(2);
    auto check = [&](bool eightBit) {
        SCOPED_TRACE(eightBit ? "8-bit" : "16-bit");
        std::vector<image*> images;
        run.fe().object().getComponentsInChildren(images, true);
        int twins = 0;
        for (image* i : images) {
            if (!i->source) continue;
            EXPECT_EQ(i->source, spriteInLook(i->source, eightBit))
                << i->object().name << " shows " << i->source->name;
            twins += isTwin(i->source);
        }
        EXPECT_EQ(twins > 0, eightBit);
        std::vector<textLabel*> labels;
        run.fe().object().getComponentsInChildren(labels);
        int eightBitText = 0;
        for (textLabel* t : labels) {
            if (t->text.empty()) continue;
            const pixelRect r = screenRectOf(t->object());
            for (const textLine& l : t->linesFor(gameFont(t->font), static_cast<int>(r.width)))
                EXPECT_LE(l.width, r.width + 0.5f) << t->object().name;
            eightBitText += t->font == fontStyle::c64;
            if (!eightBit) {
                EXPECT_EQ(t->font, fontStyle::amiga) << t->object().name;
            }
        }
        EXPECT_EQ(eightBitText > 0, eightBit);
    };
    check(true);
    run.fe().sixteenBit();
    run.steps(2);
    check(false);
    run.fe().eightBit();
    run.steps(2);
    check(true);
}

}  // namespace
