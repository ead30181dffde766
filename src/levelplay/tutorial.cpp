// The per-level tutorial: shown when a level that has one begins, every time it begins; time
// stands still until its button closes it.
#include <string>

#include "levelplay/game.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/uiSystem.h"

namespace kw {

void game::startTutorial() {
    // Both characters' entrance pauses end by calling this; the second finds it shown.
    if (!tutorialPanel || tutorialText_) return;
    sceneObject* text = tutorialPanel->findChild("Panel/level" + std::to_string(levelNumber));
    if (!text) return;
    tutorialText_ = text;
    dropFirePress();
    matchLabelsToStyle(*tutorialPanel);
    text->setActive(true);
    tutorialPanel->setActive(true);
    engine().time().setTimeScale(0);
    if (uiSystem* ui = engine().services.ui)
        if (auto* close = tutorialPanel->getComponentInChildren<button>(true))
            ui->setSelected(&close->object());
}

void game::closeTutorial() {
    playFX(sfxNum::button);
    if (tutorialPanel) tutorialPanel->setActive(false);
    if (tutorialText_) tutorialText_->setActive(false);
    tutorialText_ = nullptr;
    engine().time().setTimeScale(1);
    if (uiSystem* ui = engine().services.ui) ui->setSelected(nullptr);
}

}  // namespace kw
