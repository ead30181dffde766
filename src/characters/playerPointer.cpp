// The characters' pointer handlers and the resolution of a tap into a switch, an automatic walk
// or an automatic climb.
#include <cmath>

#include "characters/player.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"

namespace kw {

namespace {

vec2 pointerWorld(const world& w, const inputAction* position) {
    const camera* cam = mainCamera(w);
    if (!cam || !position) return {};
    const vec3 at = cam->screenToWorld(position->readValue());
    return {at.x, at.y};
}

}  // namespace

void player::start() {
    if (inputSystem* input = engine().services.input) {
        if (!mouseClickAction) mouseClickAction = &input->pointerPress;
        if (!mousePosAction) mousePosAction = &input->pointerPosition;
    }
    // Both characters listen; each handler first asks whether its character is the active one.
    if (mouseClickAction) {
        mouseClickAction->onStarted(*this, [this](const callbackContext& c) { mouseDown(c); });
        mouseClickAction->onCancelled(*this, [this](const callbackContext& c) { mouseDownEnded(c); });
    }
    if (mousePosAction)
        mousePosAction->onPerformed(*this, [this](const callbackContext& c) { mouseMovePerformed(c); });
    hadTap = false;
}

void player::mouseDown(const callbackContext&) {
    if (!pField || !activePlayer || isAutowalking()) return;
    const bool busy = playerMovementBlocked() || currentAnimation != animationTypes::idle;
    if (busy && !pField->controller().isPaused()) return;  // the pause menu's icons still answer
    touchPos = pointerWorld(engine(), mousePosAction);
    pField->controller().resetRewind();
    pField->controller().touchedPanelIcon(touchPos);
}

void player::mouseMovePerformed(const callbackContext&) {
    if (!pField || !activePlayer) return;
    touchPos = pointerWorld(engine(), mousePosAction);
}

void player::mouseDownEnded(const callbackContext&) {
    if (!pField || !activePlayer) return;
    pField->controller().resetRewind();  // a rewind held on the panel's icon ends with any release
    if (isAutowalking() || playerMovementBlocked() || currentAnimation != animationTypes::idle) return;
    hadTap = !pField->controller().pauseMenuShown();
}

void player::resolveTap() {
    playField& g = *pField;
    // Far off the field, or no number at all: no cell, and nothing to overflow an int below.
    constexpr float farAway = 1e6f;
    if (!(std::fabs(touchPos.x) < farAway && std::fabs(touchPos.y) < farAway)) return;
    // Halves go to the even neighbour, as the default rounding mode does.
    const int rx = static_cast<int>(std::nearbyint(touchPos.x));
    const int ry = static_cast<int>(std::nearbyint(touchPos.y));
    const int column = rx;
    const int row = -ry;
    if (column < g.levelStartTileX || column >= g.levelEndTileX || row < g.levelStartTileY ||
        row >= g.levelEndTileY)
        return;

    const int ownColumn = getTileX();
    const int ownRow = getTileY();
    bool valid = false;
    if (fieldCharacter* standing = g.tileContainsPlayer(column, row)) {
        if (standing != this) startStar(standing->piece().object().position(), false);
        valid = true;  // tapping the active character itself does nothing else
    } else if (column == ownColumn) {
        valid = getAvailableTileAbove() <= row && row <= getAvailableTileBelow();
        if (valid) autoClimbCount = row - ownRow;
    } else if (row == ownRow) {
        valid = getAvailableTileLeft() <= column && column <= getAvailableTileRight();
        if (valid) autoWalkCount = column - ownColumn;
    }
    g.controller().animateTouch({static_cast<float>(rx), static_cast<float>(ry)}, valid);
}

}  // namespace kw
