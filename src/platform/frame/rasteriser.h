#pragma once
#include <vector>

#include "platform/render/framebuffer.h"

namespace kw {

class world;
class camera;
class sceneObject;
struct frameContents;
struct transform2d;

// Draws one frame of the loaded scenes into fb:
// 1. clears it with the main camera's background colour (unless the camera's clear mode is none;
//    with no camera at all it clears to black);
// 2. draws every visible spriteRenderer and every particle emitter's particles, sorted by sorting
//    order, then hierarchy order, centred on the main camera, with tint, flip, exact scale and
//    rotation (nearest neighbour), source-over blending and sprite masks;
// 3. draws the UI canvases in screen space, in hierarchy (sibling) order.
// Scratch storage is kept between calls, so a steady frame allocates nothing.
void renderWorld(const world& w, framebuffer& fb);

// The world-to-framebuffer transform of the camera (none: the default view).
transform2d viewOf(const camera* cam, const framebuffer& fb);

// Steps 1–3 above for contents already collected (see frameRenderer, which collects once to
// compare and to draw).
void drawContents(const camera* cam, const frameContents& frame,
                  const std::vector<const sceneObject*>& canvases, framebuffer& fb);

}  // namespace kw
