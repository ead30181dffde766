#include "frontend/editorScreen.h"
#include "frontend/frontend.h"
#include "frontend/myLevelsScreen.h"
#include "levelplay/gameServices.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"

namespace kw {

void frontend::startEditor() {
    if (panelOpen()) return;
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::editor;
}

// The front end listens for the editor, which starts only once it is first shown: input in the
// frame that shows it would otherwise be lost.
void frontend::listenForEditorInput() {
    inputSystem* input = engine().services.input;
    if (!input) return;
    input->hint.onStarted(*this, [this](const callbackContext&) {
        if (pEditor && pEditor->isActiveAndEnabled()) pEditor->nextKind();
    });
    input->pasted.onPasted(*this, [this](const std::string& text) {
        if (pEditor && pEditor->isActiveAndEnabled()) pEditor->paste(text);
    });
}

void frontend::startMyLevels() {
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::myLevels;
}

void frontend::playCustomLevel() {
    buttonClick();
    startCustomLevel();
}

}  // namespace kw
