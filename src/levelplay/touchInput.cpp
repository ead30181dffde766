// The controller's input handlers (move, fire, pause) and the feedback a tap gets: the touch
// marker, and after a refused tap the markers of every cell the character could reach.
#include <stdexcept>

#include "characters/player.h"
#include "levelplay/game.h"
#include "levelplay/staticVars.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/animationPlayer.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void game::registerInputHandlers() {
    inputSystem* input = engine().services.input;
    if (!input) return;
    auto move = [this](const callbackContext& c) { movePlayer(c.readValue(), c.phase); };
    input->move.onStarted(*this, move);
    input->move.onPerformed(*this, move);
    input->move.onCancelled(*this, move);
    auto fire = [this](const callbackContext& c) { playerFire(c.phase); };
    input->fire.onStarted(*this, fire);
    input->fire.onCancelled(*this, fire);
    input->pause.onStarted(*this, [this](const callbackContext& c) { startPauseMenuPhase(c.phase); });
    input->hint.onStarted(*this, [this](const callbackContext&) { giveHint(); });
}

void game::movePlayer(vec2 value, inputPhase phase) {
    if (value.x != 0 || value.y != 0) fadeTouchMarker();
    rightPressed = value.x > 0.5f;
    leftPressed = value.x < -0.5f;
    upPressed = value.y > 0.5f;
    downPressed = value.y < -0.5f;
    if (phase == inputPhase::started && gameState == gameStates::pauseMenu) movePauseSelection(value);
}

void game::playerFire(inputPhase phase) {
    // A release seen anywhere ends the press: one let go in a menu or on the front end must not
    // still count as held, and rewind, when play resumes.
    const bool released = phase == inputPhase::cancelled;
    if (phase == inputPhase::started) fadeTouchMarker();
    if (!gameCanvas || !gameCanvas->activeSelf()) {
        if (released) dropFirePress();
        return;
    }
    if (gameState == gameStates::pauseMenu && !(pauseMenu && pauseMenu->activeSelf())) {
        if (phase == inputPhase::started) dealIconPress(panelIconIdx);
        if (released) dropFirePress();
        return;
    }
    player* p = getActivePlayer(true);
    if (!p) return;
    if (phase == inputPhase::started) {
        firePressedTime_ = engine().time().gameClock();
        firePressed_ = !p->playerMovementBlocked();
    } else if (phase == inputPhase::cancelled) {
        // Shorter than rewindBeginTime switches characters; longer rewound while held. The
        // character may have started a step or an automatic walk since the press: a star sent
        // then would hand over control while that step still runs, or leave the walk pending.
        const bool canSwitch = p->currentAnimation == mapObject::animationTypes::idle &&
                               !p->isAutowalking() && !p->playerMovementBlocked();
        if (field().playerList.size() == 2 && firePressed_ && canSwitch &&
            engine().time().gameClock() - firePressedTime_ < rewindBeginTime) {
            p->startStar(getActivePlayer(false)->object().position(), false);
        } else if (field().rewinding) {
            resetRewind();
        }
        firePressed_ = false;
    }
}

void game::animateTouch(vec2 pos, bool valid) {
    if (!touchRenderer || !touchSprite_)
        throw std::logic_error("animateTouch: the scene gives no touchRenderer");
    touchRenderer->setPosition({pos.x, pos.y, 0});
    touchSprite_->tint = staticVars::getColour(valid ? staticVars::yellow : staticVars::red);
    touchSprite_->setEnabled(true);
    touchAlpha = touchSprite_->tint.a;
    touchFading = false;
    touchFadeElapsed = 0;
    if (auto* pulse = touchRenderer->getComponent<animationPlayer>()) {
        pulse->play("touchPulse");
        pulse->restart();
    }
    if (!valid) {
        showAvailableTiles();
        playFX(sfxNum::error);
    }
}

void game::stepTouchMarker() {
    if (!touchSprite_ || !touchSprite_->isEnabled()) return;
    player* p = getActivePlayer(true);
    if (!p || (p->currentAnimation == mapObject::animationTypes::idle && !p->isAutowalking()))
        touchFading = true;
    if (!touchFading) return;
    // Unscaled steps, so that a marker fading when the pause menu opens still goes.
    touchFadeElapsed += frameTime::fixedStep;
    const float left = 1 - touchFadeElapsed / touchFadeTime;
    if (left <= 0) {
        touchSprite_->setEnabled(false);
        touchSprite_->tint.a = touchAlpha;
        return;
    }
    touchSprite_->tint.a = touchAlpha * left;
}

void game::showAvailableTiles() {
    killAvailableTiles();
    player* p = getActivePlayer(true);
    if (!p) return;
    const int x = p->getTileX();
    const int y = p->getTileY();
    const int left = p->getAvailableTileLeft();
    const int right = p->getAvailableTileRight();
    const int above = p->getAvailableTileAbove();
    const int below = p->getAvailableTileBelow();
    // From the far ends inwards; the character's own cell never gets one.
    for (int column = left; column < x; ++column) addAvailableTile(column, y);
    for (int column = right; column > x; --column) addAvailableTile(column, y);
    for (int row = above; row < y; ++row) addAvailableTile(x, row);
    for (int row = below; row > y; --row) addAvailableTile(x, row);
}

void game::addAvailableTile(int x, int y) { availableTiles_.emplace_back(&placeCellMarker(x, y)); }

sceneObject& game::placeCellMarker(int x, int y) {
    sceneObject& marker = engine().instantiate(touchRendererTemplate, gameCanvas);
    marker.setPosition({static_cast<float>(x), static_cast<float>(-y), 0});
    if (auto* renderer = marker.getComponent<spriteRenderer>()) {
        colour yellow = staticVars::getColour(staticVars::yellow);
        yellow.a = 0.5f;
        renderer->tint = yellow;
        renderer->setEnabled(true);
    }
    if (auto* pulse = marker.getComponent<animationPlayer>()) {
        pulse->setSpeed("touchPulse", 0.25f);
        pulse->play("touchPulse");
    }
    return marker;
}

void game::killAvailableTiles() {
    for (auto& marker : availableTiles_)
        if (marker) marker->destroy();
    availableTiles_.clear();
}

}  // namespace kw
