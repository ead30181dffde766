/*
 * Walks one canvas's tree and draws its images and labels into the framebuffer. Each object's
 * rectangle is laid out inside its parent's, rounded to whole pixels for drawing and handed
 * unrounded to its children. Components draw before children, so a child covers its parent.
 */
#include "platform/ui/uiRenderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/sceneObject.h"
#include "platform/render/framebuffer.h"
#include "platform/render/spriteBlit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rawImage.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

struct pixelBox {
    int x0, y0, x1, y1;
};

// Rounds the edges, not the width, so boxes that touch still meet: one from 10.4 to 15.6 becomes
// 10 to 16, and its neighbour starts at 16.
pixelBox boxOf(const pixelRect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.right())), static_cast<int>(std::lround(r.bottom()))};
}

void drawImage(framebuffer& fb, const image& im, const pixelBox& b) {
    const blit::tint8 t = blit::toTint8(im.tint * im.stateTint);
    // Without a sprite the border has no effect.
    if (!im.source) {
        blit::fillBox(fb, b.x0, b.y0, b.x1, b.y1, blit::toRgba8(im.tint * im.stateTint));
        return;
    }
    const sprite& s = *im.source;
    blit::drawStretched(fb, s.pixels.data(), s.width, s.height, b.x0, b.y0, b.x1, b.y1, t, im.border.left,
                        im.border.top, im.border.right, im.border.bottom);
}

void drawRawImage(framebuffer& fb, const rawImage& im, const pixelBox& b) {
    const blit::tint8 t = blit::toTint8(im.tint);
    if (im.texture) {
        const sprite& s = *im.texture;
        blit::drawStretched(fb, s.pixels.data(), s.width, s.height, b.x0, b.y0, b.x1, b.y1, t);
    } else if (im.pixelWidth > 0 && im.pixelHeight > 0) {
        // The cast makes the product a size_t, so large dimensions don't overflow int.
        if (im.pixels.size() != static_cast<std::size_t>(im.pixelWidth) * im.pixelHeight)
            throw std::logic_error("rawImage on '" + im.object().name + "' has " +
                                   std::to_string(im.pixels.size()) + " pixels for " +
                                   std::to_string(im.pixelWidth) + "x" + std::to_string(im.pixelHeight));
        blit::drawStretched(fb, im.pixels.data(), im.pixelWidth, im.pixelHeight, b.x0, b.y0, b.x1, b.y1, t);
    }
}

void drawLabel(framebuffer& fb, const textLabel& label, const pixelBox& b) {
    const pixelFont& font = gameFont(label.font);
    const int width = b.x1 - b.x0, height = b.y1 - b.y0;
    // 0 is passed when wrapping is off, so a wrapping label with an empty box uses 1 instead.
    const auto& lines = label.linesFor(font, label.wrap ? std::max(width, 1) : 0);
    // The last line has no spacing after it: three lines of 8 with spacing 2 take 28, not 30.
    const int total = static_cast<int>(lines.size()) * label.lineHeight() - label.lineSpacing;
    int top = b.y0;
    if (label.vertical == verticalAlignment::middle)
        top += (height - total) / 2;
    else if (label.vertical == verticalAlignment::bottom)
        top = b.y1 - total;
    font.draw(fb, lines, b.x0, top, width, label.alignment, label.lineHeight());
}

void drawTree(framebuffer& fb, const sceneObject& o, const pixelRect& parent) {
    if (!o.activeSelf()) return;
    const auto* layout = o.getComponent<uiRect>();
    // A canvas covers the framebuffer whatever layout its object carries.
    const pixelRect r = layout && !o.getComponent<canvas>() ? layout->rectIn(parent) : parent;
    const pixelBox b = boxOf(r);
    for (auto& c : o.components()) {
        // A disabled component is skipped alone; an inactive object drops its whole subtree.
        if (!c->isEnabled()) continue;
        if (auto* im = dynamic_cast<const image*>(c.get()))
            drawImage(fb, *im, b);
        else if (auto* raw = dynamic_cast<const rawImage*>(c.get()))
            drawRawImage(fb, *raw, b);
        else if (auto* label = dynamic_cast<const textLabel*>(c.get()))
            drawLabel(fb, *label, b);
    }
    // Passing r and not b keeps rounding from adding up down the tree.
    for (auto& child : o.children()) drawTree(fb, *child, r);
}

}  // namespace

// Starts from the framebuffer's own size, not the camera's.
void drawCanvas(const sceneObject& canvasObject, framebuffer& fb) {
    drawTree(fb, canvasObject, {0, 0, static_cast<float>(fb.width), static_cast<float>(fb.height)});
}

}  // namespace kw
