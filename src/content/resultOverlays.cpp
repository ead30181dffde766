#include "content/resultOverlays.h"

#include <string>

#include "content/menuLook.h"
#include "levelplay/game.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

sceneObject& lookCanvas(scene& s, game& controller, const char* name) {
    sceneObject& holder = s.createObject(name);
    holder.addComponent<canvas>();
    holder.addComponent<menuLook>().pGame = &controller;
    holder.setActive(false);
    return holder;
}

void line(sceneObject& parent, const char* name, vec2 anchor, vec2 offset) {
    sceneObject& box = parent.createChild(name);
    box.addComponent<uiRect>(anchor, offset, vec2{280, 10});
    auto& label = box.addComponent<textLabel>("");
    label.alignment = textAlignment::centre;
    label.vertical = verticalAlignment::middle;
    label.wrap = false;
}

}  // namespace

void buildResultOverlays(scene& s, game& controller) {
    sceneObject& card = lookCanvas(s, controller, "resultCard");
    line(card, "title", {0.5f, 0.5f}, {0, -24});
    line(card, "moves", {0.5f, 0.5f}, {0, -4});
    line(card, "par", {0.5f, 0.5f}, {0, 8});
    line(card, "best", {0.5f, 0.5f}, {0, 20});
    controller.resultCard = &card;

    // Low on the screen, over the floor rows, where the characters rarely stand.
    sceneObject& hint = lookCanvas(s, controller, "hintLine");
    line(hint, "line1", {0.5f, 1.0f}, {0, -26});
    line(hint, "line2", {0.5f, 1.0f}, {0, -14});
    controller.hintLine = &hint;
}

}  // namespace kw
