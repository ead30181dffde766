/*
 * Times the screen and lets either input action leave it after the wait. start() routes both
 * actions to mouseDown, which puts the same test to the timer as update() does for the prompt, so
 * the prompt and the working press agree.
 */
#include "frontend/gameComplete.h"

#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputAction.h"

namespace kw {

void gameComplete::start() {
    const auto leave = [this](const callbackContext& c) { mouseDown(c); };
    if (mouseClickAction) mouseClickAction->onStarted(*this, leave);
    if (fireAction) fireAction->onStarted(*this, leave);
    if (continuePrompt) continuePrompt->setActive(false);
}

void gameComplete::onEnable() {
    if (mouseClickAction) mouseClickAction->enable();
}

void gameComplete::onDisable() {
    if (mouseClickAction) mouseClickAction->disable();
}

void gameComplete::update() {
    timer += engine().time().deltaTime();
    // The activeSelf test lets setActive run once instead of on every later frame.
    if (continuePrompt && frameTime::isPast(timer, waitSeconds) && !continuePrompt->activeSelf())
        continuePrompt->setActive(true);
}

void gameComplete::mouseDown(const callbackContext&) {
    if (frameTime::isPast(timer, waitSeconds)) engine().loadSceneSingle(mainScene);
}

}  // namespace kw
