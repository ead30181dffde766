#pragma once
#include <vector>

#include "platform/core/colour.h"
#include "platform/frame/sceneDrawables.h"
#include "platform/render/framebuffer.h"

namespace kw {

class world;
class camera;

// Draws frames for a screen that keeps the last picture: a frame in which nothing drawn changed
// (no renderer, camera, particle, mask or UI element) is not drawn at all, and a frame that
// changed reports the pixel boxes that may differ from the previous picture. Pictures are the
// same as renderWorld's, to the byte. The lists of what to draw are kept until the scenes'
// hierarchy changes.
class frameRenderer {
public:
    // Draws the world into fb if anything changed since the last call with this framebuffer, and
    // returns the boxes that changed (empty: fb was not touched). The first frame, a framebuffer
    // of another size and a camera that does not clear count as wholly changed.
    const std::vector<pixelBounds>& render(const world& w, framebuffer& fb);
    // The next frame counts as wholly changed.
    void invalidate() { valid_ = false; }

    // Boxes are merged when that costs few extra pixels; beyond this many they become one.
    static constexpr std::size_t maxBoxes = 12;

private:
    struct cameraState {
        const void* cam = nullptr;
        float half = 0, x = 0, y = 0;
        colour background;
        int clear = 0;
        int width = 0, height = 0;
        bool operator==(const cameraState&) const = default;
    };

    void diff(const std::vector<drawnItem>& before, const std::vector<drawnItem>& now, int fbWidth,
              int fbHeight);
    void addBox(pixelBounds b);
    void drawChanged(const camera* cam, framebuffer& fb);

    sceneDrawables drawables_;
    frameContents now_, before_;
    cameraState camera_;
    std::vector<pixelBounds> dirty_;
    bool valid_ = false;
};

}  // namespace kw
