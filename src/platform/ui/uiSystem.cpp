/*
 * Turns navigation, submit and pointer input into selection changes, slider moves and clicks.
 * Navigation and pointer hits search a list of controls rebuilt from the scene trees on each call,
 * while submit acts on the current selection. A pointer gesture runs down, move, up: down records
 * either a slider to drag or a control to press, and up clears both.
 */
#include "platform/ui/uiSystem.h"

#include <cmath>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace kw {

namespace {

// underCanvas is passed by value, so a canvas covers its own subtree but not its siblings.
void collectControls(const sceneObject& o, bool underCanvas, std::vector<selectable*>& out) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) {
        if (!c->isEnabled()) continue;
        if (dynamic_cast<const canvas*>(c.get())) underCanvas = true;
        if (auto* s = dynamic_cast<selectable*>(c.get()); s && underCanvas && s->interactable)
            out.push_back(s);
    }
    for (auto& child : o.children()) collectControls(*child, underCanvas, out);
}

// Interactable, enabled, active and under an enabled canvas.
bool usable(const selectable* s) {
    // Null is accepted because callers pass the result of a failed cast.
    if (!s || !s->canInteract()) return false;
    for (const sceneObject* o = &s->object(); o; o = o->parent())
        if (auto* c = o->getComponent<canvas>(); c && c->isEnabled()) return true;
    return false;
}

// Distance along the direction and across it, from a to b, in framebuffer pixels (y down).
void alongAcross(navDirection d, vec2 a, vec2 b, float& along, float& across) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    switch (d) {
        case navDirection::right:
            along = dx, across = dy;
            break;
        case navDirection::left:
            along = -dx, across = dy;
            break;
        case navDirection::down:
            along = dy, across = dx;
            break;
        case navDirection::up:
            along = -dy, across = dx;
            break;
    }
    // Only the size of the sideways offset matters, not its side.
    across = std::fabs(across);
}

}  // namespace

void uiSystem::setSelected(sceneObject* object) { selected_ = object; }

std::vector<selectable*> uiSystem::controls() const {
    std::vector<selectable*> out;
    for (auto& s : world_->scenes()) collectControls(s->root(), false, out);
    return out;
}

selectable* uiSystem::controlAt(vec2 p) const {
    const auto list = controls();
    // Drawing order puts the topmost last, so the search runs backwards.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (screenRectOf((*it)->object()).contains(p)) return *it;
    return nullptr;
}

bool uiSystem::navigate(navDirection d) {
    const auto list = controls();
    selectable* current = controlOf(selected());
    // A lost or hidden selection starts again at the first control.
    if (!current || !current->isActiveAndEnabled()) {
        if (list.empty()) return false;
        setSelected(&list.front()->object());
        return true;
    }
    if (auto* s = dynamic_cast<slider*>(current);
        s && (d == navDirection::left || d == navDirection::right)) {
        if (!usable(s)) return false;
        s->stepBy(d == navDirection::left ? -1 : 1);
        return true;
    }
    // The cone: up to about 63 degrees either side; nearer and straighter wins.
    constexpr float coneRatio = 2.0f, acrossWeight = 2.0f;
    const vec2 from = screenRectOf(current->object()).centre();
    selectable* best = nullptr;
    float bestScore = 0;
    for (selectable* c : list) {
        if (c == current) continue;
        float along = 0, across = 0;
        alongAcross(d, from, screenRectOf(c->object()).centre(), along, across);
        // Skips controls behind or level, and those outside the cone: 10 along allows up to 20
        // across.
        if (along <= 0.5f || across > along * coneRatio) continue;
        const float score = along + acrossWeight * across;
        // At 10 along and 20 across the score is 50, so a control 45 straight ahead wins; ties
        // keep the earlier one.
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    if (!best) return false;
    setSelected(&best->object());
    return true;
}

bool uiSystem::submit() {
    auto* b = dynamic_cast<button*>(controlOf(selected()));
    return usable(b) && b->click();
}

void uiSystem::pointerDown(vec2 p) {
    pointerHeld_ = true;
    pressed_ = nullptr;
    dragging_ = nullptr;
    selectable* hit = controlAt(p);
    // A press on empty space leaves the selection alone.
    if (!hit) return;
    setSelected(&hit->object());
    if (auto* s = dynamic_cast<slider*>(hit)) {
        dragging_ = s;
        s->setFromPointer(p);
    } else {
        pressed_ = hit;
        hit->setPressed(true);
    }
}

void uiSystem::pointerMove(vec2 p) {
    // A slider switched off during a drag stops following.
    if (slider* s = dragging_.get(); s && s->canInteract()) s->setFromPointer(p);
}

void uiSystem::pointerUp(vec2 p) {
    pointerHeld_ = false;
    // The release point counts too, since no move may have reported it.
    if (slider* s = dragging_.get(); s && s->canInteract()) s->setFromPointer(p);
    dragging_ = nullptr;
    selectable* s = pressed_.get();
    // Cleared before the click, so handlers find no press in progress.
    pressed_ = nullptr;
    if (!s) return;
    s->setPressed(false);
    // click checks again, so a button switched off while held does nothing.
    if (auto* b = dynamic_cast<button*>(s); b && screenRectOf(b->object()).contains(p)) b->click();
}

}  // namespace kw
