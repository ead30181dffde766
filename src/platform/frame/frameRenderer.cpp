#include "platform/frame/frameRenderer.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/frame/rasteriser.h"
#include "platform/render/camera.h"

namespace kw {

namespace {

long areaOf(const pixelBounds& b) { return long(b.x1 - b.x0) * long(b.y1 - b.y0); }

pixelBounds unite(const pixelBounds& a, const pixelBounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Two boxes are worth presenting as one when their union wastes little: a handful of separate
// small updates costs more than a few extra pixels.
bool worthMerging(const pixelBounds& a, const pixelBounds& b) {
    constexpr long slack = 256;
    return areaOf(unite(a, b)) <= areaOf(a) + areaOf(b) + slack;
}

}  // namespace

const std::vector<pixelBounds>& frameRenderer::render(const world& w, framebuffer& fb) {
    drawables_.refresh(w);
    const camera* cam = mainCamera(w);
    cameraState state;
    if (cam) {
        const vec3 at = cam->position();
        state = {
            cam,      cam->orthographicSize, at.x, at.y, cam->backgroundColour, int(cam->clear), fb.width,
            fb.height};
    } else {
        state.width = fb.width;
        state.height = fb.height;
    }
    now_.collect(drawables_, viewOf(cam, fb), fb.width, fb.height, true);
    dirty_.clear();
    // Without a clear every frame blends over the last one, so each frame is a new picture.
    const bool whole = !valid_ || !(state == camera_) || (cam && cam->clear == clearMode::none);
    if (whole) {
        dirty_.push_back({0, 0, fb.width, fb.height});
    } else {
        diff(before_.worldDrawn, now_.worldDrawn, fb.width, fb.height);
        diff(before_.masksDrawn, now_.masksDrawn, fb.width, fb.height);
        diff(before_.uiDrawn, now_.uiDrawn, fb.width, fb.height);
    }
    camera_ = state;
    valid_ = true;
    std::swap(now_, before_);
    drawChanged(cam, fb);
    return dirty_;
}

// Only the changed boxes are drawn again: every other pixel already shows this frame.
void frameRenderer::drawChanged(const camera* cam, framebuffer& fb) {
    struct unclipOnExit {
        framebuffer& fb;
        ~unclipOnExit() { fb.unclip(); }
    } unclip{fb};
    for (const pixelBounds& b : dirty_) {
        fb.clipTo(b.x0, b.y0, b.x1, b.y1);
        drawContents(cam, before_, drawables_.canvases, fb);
    }
}

// A pixel outside every box of an item that differs is covered by the same items, in the same
// order, in both frames, so it keeps its colour. Lists of the same length are compared place by
// place (things moved or recoloured); otherwise what lies between the common start and the
// common end differs (things added or removed).
void frameRenderer::diff(const std::vector<drawnItem>& before, const std::vector<drawnItem>& now, int fbWidth,
                         int fbHeight) {
    const auto mark = [&](const drawnItem& item) { addBox(boundsOf(item, fbWidth, fbHeight)); };
    if (before.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!now[i].sameAs(before[i])) {
                mark(before[i]);
                mark(now[i]);
            }
        return;
    }
    std::size_t head = 0;
    const std::size_t shorter = std::min(before.size(), now.size());
    while (head < shorter && now[head].sameAs(before[head])) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail].sameAs(before[before.size() - 1 - tail]))
        ++tail;
    for (std::size_t i = head; i < before.size() - tail; ++i) mark(before[i]);
    for (std::size_t i = head; i < now.size() - tail; ++i) mark(now[i]);
}

void frameRenderer::addBox(pixelBounds b) {
    if (b.empty()) return;
    // Fold it into the boxes it is worth merging with, until none is left to fold.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty_.size(); ++i)
            if (worthMerging(dirty_[i], b)) {
                b = unite(dirty_[i], b);
                dirty_.erase(dirty_.begin() + long(i));
                merged = true;
                break;
            }
    }
    dirty_.push_back(b);
    if (dirty_.size() > maxBoxes) {
        pixelBounds all = dirty_.front();
        for (const pixelBounds& d : dirty_) all = unite(all, d);
        dirty_.assign(1, all);
    }
}

}  // namespace kw
