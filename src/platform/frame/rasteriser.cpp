/*
 * Paints one frame of a world into a framebuffer. renderWorld gathers the drawables afresh,
 * collects them into frame contents through the camera's view and hands those to drawContents,
 * which fills the background unless the camera does not clear, builds the mask coverage, then
 * draws sprites and particles in draw order and the UI canvases last. drawContents also works
 * alone on contents kept elsewhere, as frameRenderer uses it for each changed box.
 */
#include "platform/frame/rasteriser.h"

#include "platform/core/world.h"
#include "platform/frame/sceneDrawables.h"
#include "platform/render/camera.h"
#include "platform/render/particleEmitter.h"
#include "platform/render/spriteBlit.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/uiRenderer.h"

namespace kw {

namespace {

void drawParticles(framebuffer& fb, const particleEmitter& e, const transform2d& view) {
    for (const particle& p : e.particles()) {
        if (!p.image) continue;
        const float size = e.sizeOf(p);
        const transform2d placed = transform2d::fromLocal(p.position, {size, size, 1}, p.rotation);
        blit::drawSprite(fb, *p.image, blit::texelToScreen(*p.image, false, placed, view),
                         blit::toTint8(e.colourOf(p)), nullptr, maskInteraction::none);
    }
}

// Reused from frame to frame so that drawing a frame allocates nothing once warmed up.
struct frameScratch {
    sceneDrawables drawables;
    frameContents contents;
};

}  // namespace

// orthographicSize is half the visible height: 4.5 on a buffer 720 pixels high gives 720 / 9 = 80
// pixels per unit. d is negative, so a higher world y lands on a smaller screen y.
transform2d viewOf(const camera* cam, const framebuffer& fb) {
    const float half = cam ? cam->orthographicSize : 4.5f;
    const vec3 at = cam ? cam->position() : vec3{};
    const float ppu = fb.height / (2.0f * half);
    transform2d v;
    v.a = ppu;
    v.d = -ppu;
    v.tx = fb.width * 0.5f - at.x * ppu;
    v.ty = fb.height * 0.5f + at.y * ppu;
    return v;
}

void drawContents(const camera* cam, const frameContents& frame,
                  const std::vector<const sceneObject*>& canvases, framebuffer& fb) {
    thread_local blit::coverage cov;
    if (!cam)
        fb.fill({0, 0, 0, 255});
    else if (cam->clear == clearMode::solidColour) {
        rgba8 bg = blit::toRgba8(cam->backgroundColour);
        bg.a = 255;
        fb.fill(bg);
    }

    const transform2d view = viewOf(cam, fb);
    const blit::coverage* masks = nullptr;
    if (frame.anyMasked) {
        // cov outlives the call, so it must be reset before this frame's masks go in.
        cov.reset(fb.width, fb.height);
        for (const frameContents::masked& m : frame.masks) blit::addMask(cov, *m.image, m.toScreen);
        masks = &cov;
    }

    for (const std::uint64_t key : frame.drawOrder) {
        // The low 32 bits of a key index items: 0x500000002 picks item 2.
        const frameContents::sprited& item = frame.items[key & 0xFFFFFFFFu];
        if (item.emitter) {
            drawParticles(fb, *item.emitter, view);
            continue;
        }
        const spriteRenderer& r = *item.renderer;
        colour tint = r.tint;
        // Scales a copy: alpha 0.5 at animationAlpha 0.5 draws at 0.25.
        tint.a *= r.animationAlpha;
        blit::drawSprite(fb, *r.image, item.toScreen, blit::toTint8(tint), masks, r.masking);
    }

    for (const sceneObject* c : canvases) drawCanvas(*c, fb);
}

void renderWorld(const world& w, framebuffer& fb) {
    thread_local frameScratch scratch;
    scratch.drawables.rebuild(w);
    const camera* cam = mainCamera(w);
    scratch.contents.collect(scratch.drawables, viewOf(cam, fb), fb.width, fb.height, false);
    drawContents(cam, scratch.contents, scratch.drawables.canvases, fb);
}

}  // namespace kw
