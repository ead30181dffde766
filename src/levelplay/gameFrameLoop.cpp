/*
 * Runs a level as a state machine moved on by update. startGame only asks for loadingScene; the
 * following updates swap the theme scene, build the map, tidy it and then repeat runningStep. A
 * win does not leave the running state: winLevel sets levelComplete_, and later steps wait for the
 * success tune before storing the move count and going back. backToFrontend ends both a won and an
 * abandoned level, and endLevel must run while the custom level record is still marked active,
 * since that picks the screen to return to.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "characters/player.h"
#include "effects/rewindScript.h"
#include "effects/wallpaper.h"
#include "effects/wipeScript.h"
#include "levelplay/customLevel.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "levelplay/staticVars.h"
#include "model/parTable.h"
#include "platform/audio/soundSource.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/uiRect.h"

namespace kw {

// For a shipped level the caller must have set levelStyle already; only a custom level brings its
// own theme, clamped because it is cast to an enumeration that later indexes sceneNames_.
void game::startGame() {
    if (const customLevel* custom = activeCustomLevel(engine()))
        field().levelStyle =
            static_cast<levelStyles>(std::clamp(custom->theme, 0, static_cast<int>(levelStyles::spooky)));
    // Makes the first running step look the tune up again, since the theme scene may be replaced
    // in between.
    tuneSource_ = nullptr;
    gameState = gameStates::loadingScene;
    gameIsRunning_ = true;
}

void game::update() {
    switch (gameState) {
        case gameStates::inactive:
        case gameStates::levelComplete:
            break;
        case gameStates::loadingScene:
            switchThemeScene();
            gameState = gameStates::creatingMap;
            break;
        case gameStates::creatingMap:
            // Set again on each try, so the fade starts at black however many updates loadLevel
            // needs before it gives true.
            field().fadeLevel = 0;
            field().fading = true;
            if (loadLevel()) gameState = gameStates::tidying;
            break;
        case gameStates::tidying:
            tidyUpMap();
            gameState = gameStates::running;
            break;
        case gameStates::running:
            runningStep();
            break;
        case gameStates::pauseMenu:
            flashPanelIcons();
            break;
    }
    showPausedTitle();
    stepTouchMarker();
}

// The frontend style stands for "no theme scene loaded", so nothing is unloaded then. Replaying a
// theme that is still loaded costs nothing.
void game::switchThemeScene() {
    if (loadedScene_ == field().levelStyle) return;
    if (loadedScene_ != levelStyles::frontend)
        engine().unloadScene(sceneNames_[static_cast<int>(loadedScene_)]);
    loadedScene_ = field().levelStyle;
    scene& keep = engine().activeScene();
    engine().loadSceneAdditive(sceneNames_[static_cast<int>(field().levelStyle)]);
    engine().setActiveScene(keep);
}

void game::runningStep() {
    if (!gameCanvas->activeSelf()) gameCanvas->setActive(true);

    playField& f = field();
    if (f.fading) {
        // Two per second, so the panel goes from black to full brightness in half a second.
        f.fadeLevel += 2 * engine().time().deltaTime();
        if (frameTime::isPast(f.fadeLevel, 1)) {  // summed frame steps: exactly 1 after 30 frames
            f.fading = false;
            f.fadeLevel = 1;
        }
        for (spriteRenderer* s : panelSprites) s->tint = colour{f.fadeLevel, f.fadeLevel, f.fadeLevel, 1};
    }

    f.firstrewindData = true;

    if (!tuneSource_) {
        sceneObject* tune = engine().find("tune");
        soundSource* source = tune ? tune->getComponent<soundSource>() : nullptr;
        if (!source) throw std::logic_error("the theme scene has no object \"tune\" with a soundSource");
        tuneSource_ = source;
        source->volume = staticVarsOf(engine()).getMusicVolume();
        source->play();
    }

    // Holding fire for rewindBeginTime starts a rewind, or drives one already under way. This
    // comes before the rewinding test below, so that test sees the state this press leaves behind.
    if (firePressed_ && engine().time().gameClock() - firePressedTime_ >= rewindBeginTime) {
        if (f.rewinding)
            startRewinding();
        else
            beginRewind(false);
    }

    // A quit is only flagged elsewhere and carried out here. The step must end at once, because
    // the level it would go on to use has been destroyed.
    if (doQuit) {
        doQuit = false;
        backToFrontend();
        return;
    }
    // While rewinding, no history is recorded and no win is tested.
    if (f.rewinding) {
        rewindHeld();
        return;
    }
    f.storeRewind(false);
    clearStaleHint();

    // Entered on the steps after the win. Without a success tune the level ends on the very next
    // step. The moves are stored first because backToFrontend destroys the level and clears the
    // custom flag.
    if (levelComplete_) {
        updateResultCard();
        if (successTune && successTune->isPlaying()) return;
        storeBestMoves();
        backToFrontend();
        if (pWipe_) pWipe_->endWipe();
        return;
    }
    if (f.monsterCount != 0) return;
    winLevel();
}

// Runs once a level, as levelComplete_ turns later steps away before the monster count is tested.
// The cleared state is saved here, not after the tune, so quitting during the tune keeps it.
void game::winLevel() {
    levelComplete_ = true;
    if (pWipe_) pWipe_->startWipeOff();

    if (tuneSource_) tuneSource_->stop();
    if (successTune) {
        successTune->volume = staticVarsOf(engine()).getMusicVolume();
        successTune->play();
    }

    // Beside the controller, not on the play field, so the tear-down leaves them to finish.
    sceneObject* beside = object().parent();
    sceneObject& left = engine().instantiate(confettiCannon, beside);
    left.localPosition = {0, -7, -10};
    sceneObject& right = engine().instantiate(confettiCannon, beside);
    right.localPosition = {static_cast<float>(field().mapWidth), -7, -10};
    right.localRotation = 90;

    playFX(sfxNum::confetti);

    if (activeCustomLevel(engine())) return;  // a custom level unlocks nothing
    settingsStore& store = storeOf(engine());
    store.setInt(gameDefines::levelKey(store.getInt(gameDefines::levelNumber)), gameDefines::cleared);
    store.save();
}

// Once the tune is over, when the winning move has surely ended.
void game::storeBestMoves() {
    movesAtWin = winningMoves();
    // movesAtWin is already set, so a custom level has its count too, though none of it is stored.
    if (activeCustomLevel(engine())) return;
    settingsStore& store = storeOf(engine());
    const std::string key = gameDefines::levelMovesKey(store.getInt(gameDefines::levelNumber));
    const int best = store.getInt(key);
    const int level = store.getInt(gameDefines::levelNumber);
    // The last test skips a par flag that is already set, so it causes no second save.
    const bool inPar = movesAtWin > 0 && movesAtWin <= levels::parOf(level) && hintsThisAttempt == 0 &&
                       store.getInt(gameDefines::levelParKey(level)) != 1;
    // A stored 0 means no win yet, so the first counted win is taken. With a best of 40, a win in
    // 38 replaces it and another in 40 does not.
    const bool newBest = movesAtWin > 0 && (best <= 0 || movesAtWin < best);
    if (inPar) store.setInt(gameDefines::levelParKey(level), 1);
    if (newBest) store.setInt(key, movesAtWin);
    if (inPar || newBest) store.save();
}

// The chosen icon is yellow for the first quarter of each half second: at 0.6 s the remainder is
// 0.1 and it is lit, at 0.8 s it is 0.3 and white. Outside the menu pause state all icons are
// white.
void game::flashPanelIcons() {
    const bool blinkOn = std::fmod(engine().time().realClock(), 0.5) < 0.25;
    for (std::size_t i = 4; i < panelSprites.size(); ++i) {
        // Sprites after the level plate and its digits are the icons, in panelPositions order.
        const std::size_t icon = i - 4;
        const bool selected = pauseState == pauseStates::menu && icon < panelPositions.size() &&
                              panelPositions[icon].type == panelIconIdx;
        panelSprites[i]->tint = selected && blinkOn ? staticVars::getColour(staticVars::yellow) : white;
    }
}

// Called on every update whatever the state, so leaving the pause menu by any route hides the
// title. It acts only on a change, placing the frame just before it is shown.
void game::showPausedTitle() {
    if (!pausedTitle) return;
    const bool show = gameState == gameStates::pauseMenu;
    if (pausedTitle->activeSelf() == show) return;
    // Beside the level the bottom row holds only walls; in the narrow layout the icons take it.
    if (show)
        if (sceneObject* box = pausedTitle->findChild("frame"))
            if (auto* rect = box->getComponent<uiRect>()) {
                rect->anchorMin = rect->anchorMax = {0.5f, alternateLayout_ ? 0.0f : 1.0f};
                rect->offset = {0, alternateLayout_ ? 8.0f : -8.0f};
            }
    pausedTitle->setActive(show);
}

// The state goes inactive first, so further updates do nothing for the level. Winning the last
// level leads to the finale and returns before the wallpaper and front end are shown.
void game::backToFrontend() {
    gameState = gameStates::inactive;
    endLevel();
    gameCanvas->setActive(false);
    if (levelNumber == gameDefines::numLevels && levelComplete_) {
        startFinale();
        return;
    }
    if (wallpaper)
        if (auto* paper = wallpaper->getComponent<kw::wallpaper>())
            paper->changeWallpaper(field().levelStyle);
    if (frontendCanvas) frontendCanvas->setActive(true);
    if (wallpaper) wallpaper->setActive(true);
}

void game::endLevel() {
    dropFirePress();  // one held through the end of a level is let go on the front end
    hideResultCard();
    destroyLevel();
    customLevel& custom = customLevelOf(engine());
    // Read before active is cleared below, or a custom level would return to level select too.
    staticVarsOf(engine()).pendingScreen =
        custom.active ? returnScreenOf(custom.returnScreen) : staticVars::levelSelect;
    custom.active = false;  // the next level started is a shipped one unless it is set again
    gameIsRunning_ = false;
    if (tuneSource_) tuneSource_->stop();
}

// Replaces the pending screen that endLevel has just chosen.
void game::startFinale() {
    staticVarsOf(engine()).pendingScreen = staticVars::main;
    if (loadedScene_ != levelStyles::frontend)
        engine().unloadScene(sceneNames_[static_cast<int>(loadedScene_)]);
    loadedScene_ = levelStyles::frontend;
    engine().loadSceneSingle("gameComplete");
}

}  // namespace kw
