/*
 * Makes templates for particle bursts, the touch marker and the panel's glyphs. Each template
 * pairs a name with a function that dresses a new object, and that function captures its sprites
 * by value because it runs after the maker has returned. Bursts go through addBurst, which sets
 * what they share, and the caller then shapes the flight. The emitters remove their own objects,
 * and the confetti's parent follows once it has no children left.
 */
#include <array>

#include "content/templates/templates.h"
#include "effects/panelIcon.h"
#include "effects/panelNumberScript.h"
#include "levelplay/staticVars.h"
#include "platform/core/sceneObject.h"
#include "platform/render/animationPlayer.h"
#include "platform/render/particleEmitter.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// Removes the cannon once each of its coloured emitters has removed itself.
class confettiCleanup : public script {
public:
    // The parent has no emitter of its own, so an empty child list is its sign that the last burst
    // is over.
    void update() override {
        if (object().children().empty()) object().destroy();
    }
};

// A burst of `count` particles when the object starts; the object removes itself once the last
// particle has gone. The caller shapes the flight.
particleEmitter& addBurst(sceneObject& o, const sprite* particle, int count, int sortingOrder) {
    auto& emitter = o.addComponent<particleEmitter>();
    emitter.image = particle;
    emitter.burstCount = count;
    emitter.sortingOrder = sortingOrder;
    emitter.destroyWhenDone = true;
    return emitter;
}

}  // namespace

objectTemplate confettiCannonTemplate(const sprite* particle) {
    return {"confettiCannon", [particle](sceneObject& o) {
                static constexpr std::array<staticVars::colours, 5> mix = {
                    staticVars::red, staticVars::yellow, staticVars::lightBlue, staticVars::lightGreen,
                    staticVars::pink};
                // One emitter per colour, because the start colour belongs to the emitter. Five
                // colours of 14 particles make 70 pieces of confetti.
                for (staticVars::colours c : mix) {
                    auto& emitter =
                        addBurst(o.createChild("confetti"), particle, 14, playFieldOrder::confetti);
                    emitter.startColour = staticVars::getColour(c);
                    emitter.lifetimeMin = 1.6f;
                    emitter.lifetimeMax = 2.6f;
                    emitter.speedMin = 6;
                    emitter.speedMax = 11;
                    emitter.direction = 60;
                    emitter.spread = 40;
                    emitter.gravity = 7;
                    emitter.drag = 0.8f;
                    emitter.spinMin = -360;
                    emitter.spinMax = 360;
                }
                // Added after the emitters' children exist. On an object without children its
                // first update would destroy the cannon.
                o.addComponent<confettiCleanup>();
            }};
}

// A small twinkle of two short-lived particles that gravity pulls down. Fields not set here, such
// as drag, keep the emitter's defaults.
objectTemplate starSparkleTemplate(const sprite* particle) {
    return {"starSparkle", [particle](sceneObject& o) {
                auto& emitter = addBurst(o, particle, 2, playFieldOrder::star);
                emitter.lifetimeMin = 0.25f;
                emitter.lifetimeMax = 0.45f;
                emitter.speedMin = 0.2f;
                emitter.speedMax = 0.8f;
                emitter.gravity = 1.5f;
            }};
}

// Larger and faster than the sparkle, with 16 particles. Drag slows them and gravity is left at
// its default.
objectTemplate starBurstTemplate(const sprite* particle) {
    return {"starBurst", [particle](sceneObject& o) {
                auto& emitter = addBurst(o, particle, 16, playFieldOrder::star);
                emitter.lifetimeMin = 0.35f;
                emitter.lifetimeMax = 0.6f;
                emitter.speedMin = 1.5f;
                emitter.speedMax = 3.0f;
                emitter.drag = 2.0f;
            }};
}

objectTemplate touchMarkerTemplate(const sprite* marker) {
    return {"touchRenderer", [marker](sceneObject& o) {
                o.addComponent<spriteRenderer>(marker, playFieldOrder::touchMarker);
                auto& player = o.addComponent<animationPlayer>();
                animationClip pulse;
                pulse.name = "touchPulse";
                pulse.loop = true;
                // The first and last keys are equal, so the loop closes without a jump. Halfway,
                // at 0.25, the marker is at its largest, 1.15, and its faintest, 0.6.
                pulse.scaleKeys = {{0, {1, 1}}, {0.25f, {1.15f, 1.15f}}, {0.5f, {1, 1}}};
                pulse.alphaKeys = {{0, 1}, {0.25f, 0.6f}, {0.5f, 1}};
                player.addClip(pulse);
            }};
}

namespace {

// A panel glyph: its sprite and the script that picks the image from the style's list. The lists
// are read from the sprite library when the template is made, so a missing one is named at once.
template <class glyph>
objectTemplate glyphTemplate(const char* name, const char* amigaList, const char* c64List) {
    const spriteList amiga = sprites().list(amigaList);
    const spriteList c64 = sprites().list(c64List);
    // The renderer starts without a sprite, and the glyph script chooses one from these lists.
    // Both lists are copied into the function, so each object made from the template gets the same
    // pair.
    return {name, [amiga, c64](sceneObject& o) {
                o.addComponent<spriteRenderer>(nullptr, playFieldOrder::panel);
                auto& made = o.addComponent<glyph>();
                made.amigaSprites = amiga;
                made.c64Sprites = c64;
            }};
}

}  // namespace

// Reads the sprite library during the call, so the library must already hold both lists.
objectTemplate panelButtonTemplate() {
    return glyphTemplate<panelIcon>("panelIcon", "panelIconsAmiga", "panelIconsC64");
}

objectTemplate panelNumberTemplate() {
    return glyphTemplate<panelNumberScript>("panelNumber", "digitsAmiga", "digitsC64");
}

}  // namespace kw
