// The options opened from the pause menu: the front end's canvas comes back over the paused
// level with the options alone on it, and BACK hands the selection back to the menu.
#include "frontend/frontend.h"
#include "levelplay/game.h"
#include "levelplay/gameServices.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

// The look changes the play field's pieces and timings as a level builds: it waits for the
// front end.
void lockLook(frontend& f, bool locked) {
    for (button* choice : {f.eightBitButton, f.sixteenBitButton})
        if (choice) choice->interactable = !locked;
}

}  // namespace

void frontend::openOptionsOverLevel() {
    if (overLevel_) return;
    overLevel_ = true;
    object().setActive(true);
    object().setAsLastSibling();  // above the level's canvases
    for (sceneObject* other : {mainScreen, logoMask, logoOverlay, creditsScreen, howToPlayScreen, keysScreen})
        if (other) other->setActive(false);
    if (sceneObject* shown = levelSelectScreen_.get()) shown->setActive(false);
    musicSlider->setValue(static_cast<float>(staticVarsOf(engine()).musicVolume));
    fxSlider->setValue(static_cast<float>(staticVarsOf(engine()).fxVolume));
    lockLook(*this, true);
    setOptionsTicks();
    optionsScreen->setActive(true);
    // Selected with the next frame: the press that opened the options must not click BACK too.
    selectOnNextFrame_ = buttonOptionsBack;
}

void frontend::closeOptionsOverLevel() {
    overLevel_ = false;
    selectOnNextFrame_ = nullptr;
    lockLook(*this, false);
    optionsScreen->setActive(false);
    if (uiSystem* ui = engine().services.ui) ui->setSelected(nullptr);
    setSelectedButton(nullptr);
    object().setActive(false);
    pGame->closePauseOptions();
}

void frontend::stepOverLevel() {
    if (sceneObject* next = selectOnNextFrame_.get()) {
        selectOnNextFrame_ = nullptr;
        selectControl(next);
    }
    // The level ended under the options (nothing ends it while paused, but a restart of the
    // world may): they go with it.
    if (overLevel_ && !pGame->gameIsRunning()) closeOptionsOverLevel();
}

}  // namespace kw
