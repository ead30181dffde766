#include "effects/wipeScript.h"

#include <stdexcept>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"
#include "playfield/playField.h"

namespace kw {

void wipeScript::start() { pField = &findPlayField(*this, gameScript); }

void wipeScript::startWipeOff() {
    if (!pField) start();
    wipeSize = 0.1f;
    wiping = true;
    // A scene without a wipe sprite still runs the wipe's clock, so a level's end is the same.
    if (!wipeSprite) return;
    const auto theme = static_cast<std::size_t>(pField->levelStyle);
    if (theme >= wipeMasks.size())
        throw std::logic_error("wipeScript: no mask for theme " + std::to_string(theme) + " among " +
                               std::to_string(wipeMasks.size()));
    wipeSprite->image = wipeMasks[theme];
    wipeSprite->object().localScale = {wipeSize, wipeSize, 1};
    wipeSprite->object().setActive(true);
}

void wipeScript::update() {
    if (!wiping) return;
    // Exponential growth: about ×5.9 a second at 60 frames per second.
    wipeSize *= 1 + engine().time().deltaTime() * 1.8f;
    if (wipeSprite) wipeSprite->object().localScale = {wipeSize, wipeSize, 1};
}

void wipeScript::endWipe() {
    wiping = false;
    if (wipeSprite) wipeSprite->object().setActive(false);
}

}  // namespace kw
