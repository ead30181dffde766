/*
 * Turns the loaded scenes into flat lists, and from those lists works out what one frame draws.
 * The tree walks keep object pointers and parent indices until the world or its structure version
 * changes, so refresh has to run before collect after such a change. collect then reads the live
 * objects through the lists, builds their transforms and a sorted draw order, and on request
 * describes sprites, emitters, masks and UI elements as drawnItems. Two frames' descriptions can
 * be compared with sameAs, and boundsOf gives the pixels that a description may touch.
 */
#include "platform/frame/sceneDrawables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/particleEmitter.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rawImage.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

// The climb starts at the parent, so an object does not count as below itself.
bool isBelow(const sceneObject& o, const sceneObject& ancestor) {
    for (const sceneObject* up = o.parent(); up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

// FNV-1a, for the parts of a UI element that are not a single number.
struct digest {
    std::uint64_t h = 14695981039346656037ull;
    digest& add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return *this;
    }
    // Hashes the raw bytes of v: a pointer counts by its address, not by what it points to, and a
    // type with padding bytes could give equal values different digests.
    template <class T>
    digest& add(const T& v) {
        return add(&v, sizeof v);
    }
};

// Where a pixel box is kept in a drawnItem's `place`.
transform2d boxPlace(float x0, float y0, float x1, float y1) {
    transform2d t;
    t.a = x0;
    t.b = y0;
    t.c = x1;
    t.d = y1;
    return t;
}

// The screen box around sprites placed by texel-to-screen transforms.
struct screenBox {
    // Starts inside out, so the first corner sets all four edges. If no sprite is ever added it
    // stays inside out, which boundsOf turns into empty bounds.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void addSprite(const transform2d& m, float width, float height) {
        // All four corners are needed because rotation or flipping can make any of them the
        // extreme one. A 4 by 2 sprite under a = 0, b = 1, c = -1, d = 0 and no offset spans x -2
        // to 0 and y 0 to 4.
        for (const vec2 c : {vec2{0, 0}, vec2{width, 0}, vec2{0, height}, vec2{width, height}}) {
            const float x = m.a * c.x + m.c * c.y + m.tx, y = m.b * c.x + m.d * c.y + m.ty;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    // A pixel whose centre lies on an edge may still be drawn.
    transform2d padded() const { return boxPlace(x0 - 1, y0 - 1, x1 + 1, y1 + 1); }
};

}  // namespace

bool sceneDrawables::refresh(const world& w) {
    // The address is compared too, since two different worlds could carry the same version number.
    if (builtFor_ == &w && version_ == w.structureVersion()) return false;
    rebuild(w);
    return true;
}

// The scene walk has to finish first, because it fills the canvases that the UI walk starts from.
// Each canvas starts with parent -1, which stands for the framebuffer.
void sceneDrawables::rebuild(const world& w) {
    nodes.clear();
    entries.clear();
    canvases.clear();
    uiNodes.clear();
    uiEntries.clear();
    for (auto& s : w.scenes()) walk(s->root(), -1);
    for (const sceneObject* c : canvases) walkUi(*c, -1);
    builtFor_ = &w;
    version_ = w.structureVersion();
}

// Goes depth first and adds a node before its children, so a parent's index is always smaller than
// its child's; collect relies on this. An inactive object drops its whole subtree.
void sceneDrawables::walk(const sceneObject& o, int parent) {
    if (!o.activeSelf()) return;
    const int self = static_cast<int>(nodes.size());
    nodes.push_back({&o, parent});
    for (auto& c : o.components()) {
        if (!c->isEnabled()) continue;
        // Most components of a level are plain sprite renderers: a type check is far cheaper than
        // a failed cast chain.
        const component& comp = *c;
        if (typeid(comp) == typeid(spriteRenderer) || dynamic_cast<const spriteRenderer*>(&comp)) {
            entries.push_back({kind::renderer, self, &comp});
        } else if (dynamic_cast<const particleEmitter*>(&comp)) {
            entries.push_back({kind::emitter, self, &comp});
        } else if (dynamic_cast<const spriteMask*>(&comp)) {
            entries.push_back({kind::mask, self, &comp});
        } else if (dynamic_cast<const canvas*>(&comp)) {
            // Only outermost canvases become roots, as walkUi reaches nested ones itself. Checking
            // the last root is enough: in a depth-first walk, everything below a root is visited
            // before the next root is added.
            if (canvases.empty() || !isBelow(o, *canvases.back())) canvases.push_back(&o);
        }
    }
    for (auto& child : o.children()) walk(*child, self);
}

// Keeps the same parent-before-child order as walk, which lets describeUi resolve the rectangles
// in one forward pass.
void sceneDrawables::walkUi(const sceneObject& o, int parent) {
    if (!o.activeSelf()) return;
    const int self = static_cast<int>(uiNodes.size());
    // A canvas covers its parent's rectangle whatever layout its object carries.
    uiNodes.push_back({o.getComponent<canvas>() ? nullptr : o.getComponent<uiRect>(), parent});
    for (auto& c : o.components()) {
        if (!c->isEnabled()) continue;
        if (dynamic_cast<const image*>(c.get()))
            uiEntries.push_back({uiKind::image, self, c.get()});
        else if (dynamic_cast<const rawImage*>(c.get()))
            uiEntries.push_back({uiKind::rawImage, self, c.get()});
        else if (dynamic_cast<const textLabel*>(c.get()))
            uiEntries.push_back({uiKind::label, self, c.get()});
    }
    for (auto& child : o.children()) walkUi(*child, self);
}

// Transforms and tints are compared bit by bit, so 0 and -0 count as different; that costs a
// redraw but never hides a change. An item that changes every frame equals nothing, not even
// itself.
bool drawnItem::sameAs(const drawnItem& o) const {
    return !changesEveryFrame && !o.changesEveryFrame && who == o.who && what == o.what &&
           detail == o.detail && width == o.width && height == o.height &&
           std::memcmp(&place, &o.place, sizeof place) == 0 && std::memcmp(&tint, &o.tint, sizeof tint) == 0;
}

// Flipping the top bit makes signed orders sort correctly as unsigned numbers: -1 becomes
// 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001.
void frameContents::add(int sortingOrder, const sprited& item) {
    // Sorting small keys is much cheaper than moving the items; the index keeps hierarchy order
    // among equal sorting orders.
    const auto biased = static_cast<std::uint32_t>(sortingOrder) ^ 0x80000000u;
    // The key takes its index from items.size(), so it must be pushed before the item is.
    drawOrder.push_back(static_cast<std::uint64_t>(biased) << 32 | items.size());
    items.push_back(item);
}

void frameContents::collect(const sceneDrawables& d, const transform2d& view, int fbWidth, int fbHeight,
                            bool withDrawn) {
    items.clear();
    drawOrder.clear();
    masks.clear();
    anyMasked = false;
    toWorld_.resize(d.nodes.size());
    // Objects and their components lie all over the heap and are mostly out of the cache after a
    // frame's sleep: asking for them a few places ahead overlaps the waits.
    constexpr std::size_t ahead = 8;
    // One forward pass is enough, since a parent's world transform is already in toWorld_ when its
    // child needs it.
    for (std::size_t i = 0; i < d.nodes.size(); ++i) {
        if (i + ahead < d.nodes.size()) __builtin_prefetch(&d.nodes[i + ahead].object->localPosition);
        const sceneDrawables::node& n = d.nodes[i];
        const transform2d local =
            transform2d::fromLocal(n.object->localPosition, n.object->localScale, n.object->localRotation);
        toWorld_[i] =
            n.parent < 0 ? blit::combine(transform2d{}, local) : blit::combine(toWorld_[n.parent], local);
    }
    for (std::size_t i = 0; i < d.entries.size(); ++i) {
        if (i + ahead < d.entries.size()) __builtin_prefetch(d.entries[i + ahead].part);
        const sceneDrawables::entry& e = d.entries[i];
        const transform2d& t = toWorld_[e.node];
        switch (e.what) {
            case sceneDrawables::kind::renderer: {
                const auto* r = static_cast<const spriteRenderer*>(e.part);
                // Besides skipping what is not drawn, this check lets describeWorld read the image
                // of every renderer item without testing it again.
                if (r->image && !r->forcedOff) {
                    add(r->sortingOrder, {r, nullptr, blit::texelToScreen(*r->image, r->flipX, t, view)});
                    anyMasked |= r->masking != maskInteraction::none;
                }
                break;
            }
            case sceneDrawables::kind::emitter: {
                const auto* em = static_cast<const particleEmitter*>(e.part);
                // An emitter item carries the node's world transform in toScreen, without the view
                // applied, unlike a renderer item.
                if (!em->particles().empty()) add(em->sortingOrder, {nullptr, em, t});
                break;
            }
            case sceneDrawables::kind::mask:
                if (const sprite* s = static_cast<const spriteMask*>(e.part)->maskSprite())
                    masks.push_back({s, blit::texelToScreen(*s, false, t, view)});
                break;
        }
    }
    std::sort(drawOrder.begin(), drawOrder.end());
    // Without withDrawn the comparable lists are left as they were, so they may still describe an
    // earlier frame.
    if (!withDrawn) return;
    describeWorld(view);
    describeUi(d, fbWidth, fbHeight);
}

void frameContents::describeWorld(const transform2d& view) {
    worldDrawn.clear();
    masksDrawn.clear();
    for (const std::uint64_t key : drawOrder) {
        // The low 32 bits of the key are the index into items that add stored there.
        const sprited& item = items[key & 0xFFFFFFFFu];
        drawnItem out;
        if (item.emitter) {
            // Particles move every frame: what counts is the box around all of them.
            out.who = item.emitter;
            out.changesEveryFrame = true;
            screenBox box;
            // Particle positions go straight through the view, without the emitter's own
            // transform. If no particle has an image, the box stays inside out and its bounds come
            // out empty.
            for (const particle& p : item.emitter->particles()) {
                if (!p.image) continue;
                const float size = item.emitter->sizeOf(p);
                const transform2d placed = transform2d::fromLocal(p.position, {size, size, 1}, p.rotation);
                box.addSprite(blit::texelToScreen(*p.image, false, placed, view), float(p.image->width),
                              float(p.image->height));
            }
            out.place = box.padded();
        } else {
            const spriteRenderer& r = *item.renderer;
            out.who = &r;
            out.what = r.image;
            out.place = item.toScreen;
            out.tint = r.tint;
            // The animated alpha is folded into the tint, so a fade alone makes the item differ
            // from the last frame's.
            out.tint.a *= r.animationAlpha;
            out.detail = static_cast<std::uint64_t>(r.masking);
            out.width = r.image->width;
            out.height = r.image->height;
        }
        worldDrawn.push_back(out);
    }
    // Masks have no component recorded in who; they are told apart by sprite, size and transform,
    // in hierarchy order.
    for (const masked& m : masks) {
        drawnItem out;
        out.what = m.image;
        out.place = m.toScreen;
        out.width = m.image->width;
        out.height = m.image->height;
        masksDrawn.push_back(out);
    }
}

// Resolves every node's rectangle first, four floats per node, and only then describes the
// elements, which look up their node's box by index.
void frameContents::describeUi(const sceneDrawables& d, int fbWidth, int fbHeight) {
    uiDrawn.clear();
    uiBoxes_.resize(d.uiNodes.size() * 4);
    const pixelRect screen{0, 0, static_cast<float>(fbWidth), static_cast<float>(fbHeight)};
    for (std::size_t i = 0; i < d.uiNodes.size(); ++i) {
        const sceneDrawables::uiNode& n = d.uiNodes[i];
        const pixelRect parent = n.parent < 0
                                     ? screen
                                     : pixelRect{uiBoxes_[n.parent * 4], uiBoxes_[n.parent * 4 + 1],
                                                 uiBoxes_[n.parent * 4 + 2], uiBoxes_[n.parent * 4 + 3]};
        const pixelRect r = n.layout ? n.layout->rectIn(parent) : parent;
        uiBoxes_[i * 4] = r.x;
        uiBoxes_[i * 4 + 1] = r.y;
        uiBoxes_[i * 4 + 2] = r.width;
        uiBoxes_[i * 4 + 3] = r.height;
    }
    for (const sceneDrawables::uiEntry& e : d.uiEntries) {
        const float* r = &uiBoxes_[e.node * 4];
        // The same rounding as the UI pass.
        drawnItem out;
        out.who = e.part;
        // Both edges are rounded, not the width: x = 10.4 with width 5.3 gives 10 to 16, while
        // rounding the width by itself would end at 15.
        out.place = boxPlace(float(std::lround(r[0])), float(std::lround(r[1])),
                             float(std::lround(r[0] + r[2])), float(std::lround(r[1] + r[3])));
        switch (e.what) {
            case sceneDrawables::uiKind::image: {
                const auto& im = *static_cast<const image*>(e.part);
                out.what = im.source;
                out.tint = im.tint * im.stateTint;
                out.detail = digest{}.add(im.border).h;
                break;
            }
            case sceneDrawables::uiKind::rawImage: {
                const auto& im = *static_cast<const rawImage*>(e.part);
                out.what = im.texture;
                out.tint = im.tint;
                digest h;
                h.add(im.pixelWidth).add(im.pixelHeight);
                // The pixels are hashed only when there is no texture. With a texture, only its
                // pointer, the tint, the box and the two pixel sizes are compared.
                if (!im.texture) h.add(im.pixels.data(), im.pixels.size() * sizeof(rgba8));
                out.detail = h.h;
                break;
            }
            case sceneDrawables::uiKind::label: {
                const auto& label = *static_cast<const textLabel*>(e.part);
                out.tint = label.tint;
                digest h;
                h.add(label.text.data(), label.text.size())
                    .add(label.font)
                    .add(label.alignment)
                    .add(label.vertical)
                    .add(label.wrap)
                    .add(label.lineSpacing);
                out.detail = h.h;
                out.width = -1;  // text may run past its box: count the whole frame
                break;
            }
        }
        uiDrawn.push_back(out);
    }
}

// The width selects how place is read: negative means the whole frame, positive a sprite transform
// whose corners are boxed and padded, and 0 a ready pixel box.
pixelBounds boundsOf(const drawnItem& item, int fbWidth, int fbHeight) {
    if (item.width < 0) return {0, 0, fbWidth, fbHeight};
    transform2d m = item.place;
    if (item.width > 0) {
        screenBox box;
        box.addSprite(item.place, float(item.width), float(item.height));
        m = box.padded();
    }
    const float x0 = m.a, y0 = m.b, x1 = m.c, y1 = m.d;
    // Clamps while still a float, because converting something like 1e30 to int is undefined.
    // Flooring the low edges and ceiling the high ones rounds outwards, so 10.2 to 15.7 becomes 10
    // to 16.
    const auto clampTo = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.0f, float(hi))); };
    return {clampTo(std::floor(x0), fbWidth), clampTo(std::floor(y0), fbHeight),
            clampTo(std::ceil(x1), fbWidth), clampTo(std::ceil(y1), fbHeight)};
}

}  // namespace kw
