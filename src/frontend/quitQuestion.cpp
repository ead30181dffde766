// Leaving the program from the main screen: the QUIT button and Escape ask first, and the safe
// answer is the one selected.
#include <vector>

#include "frontend/frontend.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/input/quitRequest.h"
#include "platform/ui/button.h"

namespace kw {

namespace {

// The main screen under the question takes no pad step and no tap: the nearest control to the
// left of NO would otherwise be a main-screen button, not YES.
void setButtonsUsable(const sceneObject& screen, bool usable) {
    std::vector<button*> buttons;
    screen.getComponentsInChildren(buttons, true);
    for (button* b : buttons) b->interactable = usable;
}

}  // namespace

void frontend::startQuit() {
    if (!programCanQuit || !quitPanel || panelOpen() || currentScreen_ != staticVars::main) return;
    buttonClick();
    savedButton = currentSelection();
    setButtonsUsable(*mainScreen, false);
    openPanel(*quitPanel);
}

void frontend::quitYes() {
    buttonClick();
    if (inputSystem* input = engine().services.input) input->requestQuit();
}

void frontend::quitNo() {
    buttonClick();
    setButtonsUsable(*mainScreen, true);
    closePanel(quitPanel);
}

}  // namespace kw
