#pragma once

namespace kw {

class sceneObject;
struct framebuffer;

// Draws one canvas's tree: its images, raw images and text labels in hierarchy order (later
// siblings on top), laid out over the whole framebuffer. The rasteriser calls it for every active
// canvas after the world sprites.
void drawCanvas(const sceneObject& canvasObject, framebuffer& fb);

}  // namespace kw
