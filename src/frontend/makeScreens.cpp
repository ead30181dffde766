#include "frontend/editorScreen.h"
#include "frontend/frontend.h"
#include "frontend/myLevelsScreen.h"
#include "levelplay/gameServices.h"

namespace kw {

void frontend::startEditor() {
    if (panelOpen()) return;
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::editor;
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
