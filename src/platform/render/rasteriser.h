#pragma once
#include "platform/render/framebuffer.h"

namespace kw {

class world;

// Draws one frame of the loaded scenes into fb:
// 1. clears it with the main camera's background colour (unless the camera's clear mode is none;
//    with no camera at all it clears to black);
// 2. draws every visible spriteRenderer and every particle emitter's particles, sorted by sorting
//    order, then hierarchy order, centred on the main camera, with tint, flip, exact scale and
//    rotation (nearest neighbour), source-over blending and sprite masks;
// 3. draws the UI canvases in screen space, in hierarchy (sibling) order.
// Scratch storage is kept between calls, so a steady frame allocates nothing.
void renderWorld(const world& w, framebuffer& fb);

}  // namespace kw
