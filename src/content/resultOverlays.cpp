#include "content/resultOverlays.h"

#include <string>

#include "content/menuLook.h"
#include "levelplay/game.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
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

// The hint's words keep off the level's bottom row, where the sisters mostly stand: in the wall
// row below the level, or at the top in the narrow layout, whose icons take that row. The pause
// menu's title and OPTIONS share those rows, so while it is up the words move aside.
class hintLinePlace : public script {
public:
    const game* pGame = nullptr;
    uiRect* line = nullptr;
    uiRect* shade = nullptr;  // darkens the wall behind the words

    void update() override {
        const bool paused = pGame->gameState == game::gameStates::pauseMenu;
        const bool top = pGame->alternateLayout() || paused;
        for (uiRect* r : {line, shade}) {
            r->anchorMin = r->anchorMax = {0.5f, top ? 0.0f : 1.0f};
            r->offset = {0, !top ? -8.0f : pGame->alternateLayout() && paused ? 24.0f : 8.0f};
        }
    }
};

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

    sceneObject& hint = lookCanvas(s, controller, "hintLine");
    sceneObject& shade = hint.createChild("shade");
    auto& shadeRect = shade.addComponent<uiRect>(vec2{0.5f, 1.0f}, vec2{0, -8}, vec2{1000, 12});
    shade.addComponent<image>(nullptr, colour{0, 0, 0, 0.6f});
    line(hint, "line1", {0.5f, 1.0f}, {0, -8});
    auto& place = hint.addComponent<hintLinePlace>();
    place.pGame = &controller;
    place.line = hint.findChild("line1")->getComponent<uiRect>();
    place.shade = &shadeRect;
    controller.hintLine = &hint;
}

}  // namespace kw
