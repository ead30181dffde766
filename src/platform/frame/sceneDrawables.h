#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/colour.h"
#include "platform/core/transform2d.h"
#include "platform/render/spriteBlit.h"

namespace kw {

class world;
class sceneObject;
class component;
class spriteRenderer;
class particleEmitter;
class spriteMask;
class image;
class rawImage;
class textLabel;
class uiRect;

// Everything the rasteriser may draw, found by walking the loaded scenes, kept until the
// hierarchy changes (the world's structure version moves). Per frame only positions, sprites,
// colours and flags are read again: no walk, no type tests.
class sceneDrawables {
public:
    struct node {
        const sceneObject* object = nullptr;
        int parent = -1;  // index into nodes, -1 at the top of a scene
    };
    enum class kind : std::uint8_t { renderer, emitter, mask };
    struct entry {
        kind what;
        int node;
        const component* part;
    };
    // One node of a canvas's tree, in drawing order; its rectangle comes from the parent's.
    struct uiNode {
        const uiRect* layout = nullptr;  // none, or on a canvas object: the parent's rectangle
        int parent = -1;                 // index into uiNodes; -1: the framebuffer
    };
    enum class uiKind : std::uint8_t { image, rawImage, label };
    struct uiEntry {
        uiKind what;
        int node;
        const component* part;
    };

    // Walks the scenes again when they changed since the last call; true when it did.
    bool refresh(const world& w);
    // Walks them now, whatever the version.
    void rebuild(const world& w);

    std::vector<node> nodes;                   // active objects, in hierarchy order
    std::vector<entry> entries;                // enabled renderers, emitters and masks, in hierarchy order
    std::vector<const sceneObject*> canvases;  // roots of the UI pass, in hierarchy order
    std::vector<uiNode> uiNodes;
    std::vector<uiEntry> uiEntries;  // in drawing order

private:
    void walk(const sceneObject& o, int parent);
    void walkUi(const sceneObject& o, int parent);
    const world* builtFor_ = nullptr;
    long version_ = -1;
};

// One drawn thing of a frame, with what decides its pixels, so that two frames can be compared
// without drawing them. It holds no pointer that is followed later: the thing may be gone by the
// next frame. A sprite's pixel bounds are worked out from `place` only when it changed.
struct drawnItem {
    const void* who = nullptr;   // the component
    const void* what = nullptr;  // the sprite
    // A sprite: texel to screen. Otherwise a pixel box: a = x0, b = y0, c = x1, d = y1.
    transform2d place;
    colour tint;
    std::uint64_t detail = 0;   // flags, sizes, text digests
    int width = 0, height = 0;  // of the sprite, in texels; 0 for a pixel box, -1 for all the frame
    bool changesEveryFrame = false;

    bool sameAs(const drawnItem& o) const;
};

// What one frame draws, in drawing order, built from sceneDrawables by reading each object's
// current state.
struct frameContents {
    // Sprites with their texel-to-screen transform, worked out once for comparing and drawing.
    struct sprited {
        const spriteRenderer* renderer = nullptr;
        const particleEmitter* emitter = nullptr;
        transform2d toScreen;  // a renderer's
    };
    struct masked {
        const sprite* image = nullptr;
        transform2d toScreen;
    };

    std::vector<sprited> items;            // in hierarchy order
    std::vector<std::uint64_t> drawOrder;  // sorting order, then index into items
    std::vector<masked> masks;
    bool anyMasked = false;
    // Comparable forms: the world pass in drawing order, the masks, the UI pass in drawing order.
    std::vector<drawnItem> worldDrawn, masksDrawn, uiDrawn;

    // Fills every list for this frame; withDrawn also fills the comparable forms (the screen
    // transform of each item needs the view).
    void collect(const sceneDrawables& d, const transform2d& view, int fbWidth, int fbHeight, bool withDrawn);

private:
    void add(int sortingOrder, const sprited& item);
    void describeWorld(const transform2d& view);
    void describeUi(const sceneDrawables& d, int fbWidth, int fbHeight);
    std::vector<transform2d> toWorld_;  // per node
    std::vector<float> uiBoxes_;        // per UI node: x, y, width, height
};

// The pixel box [x0, x1) × [y0, y1) a drawn item may touch, clipped to the framebuffer.
struct pixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    friend bool operator==(const pixelBounds&, const pixelBounds&) = default;
};
pixelBounds boundsOf(const drawnItem& item, int fbWidth, int fbHeight);

}  // namespace kw
