/*
 * Brings the menus up from the stored settings and handles the buttons of the main, credits and
 * options screens. start() checks the wiring, loads the chapter, volumes and look or sets their
 * defaults, then serves a level start that was waiting. The screen buttons only put the wanted
 * screen in staticVars::pendingScreen. Option changes live in staticVars and the game's field
 * until writeOptions stores them, so readDisplayAndKeys has to run before the first writeOptions,
 * which also writes the display choices and keys.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "frontend/editorScreen.h"
#include "frontend/firstStart.h"
#include "frontend/frontend.h"
#include "frontend/myLevelsScreen.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "platform/audio/soundSource.h"
#include "platform/core/sceneObject.h"
#include "platform/input/quitRequest.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

template <class T>
void require(const T* field, const char* name) {
    if (!field) throw std::logic_error(std::string("frontend: ") + name + " is not set");
}

sceneObject& tickOf(const button& choice) {
    sceneObject* tick = choice.object().findChild("lock");
    if (!tick)
        throw std::logic_error("frontend: the graphics button '" + choice.object().name +
                               "' has no child \"lock\"");
    return *tick;
}

// A stored option, or its first-start value where damage took it.
int storedOption(const settingsStore& s, const char* key, int firstValue) {
    // The fallback needs both a missing key and a damaged store: a lost volume then gives 100,
    // while the same gap in an undamaged store goes through getInt.
    return s.hasKey(key) || !s.foundDamage() ? s.getInt(key) : firstValue;
}

}  // namespace

settingsStore& frontend::store() const { return storeOf(engine()); }

void frontend::start() {
    // Methods such as changeMusicVolume use their wiring with no test of their own, so a missing
    // reference throws here with the field's name.
    require(pGame, "pGame");
    require(mainScreen, "mainScreen");
    require(creditsScreen, "creditsScreen");
    require(optionsScreen, "optionsScreen");
    require(howToPlayScreen, "howToPlayScreen");
    require(tutorialPanel, "tutorialPanel");
    require(tutorial100Panel, "tutorial100Panel");
    require(logoMask, "logoMask");
    require(logoOverlay, "logoOverlay");
    require(musicSlider, "musicSlider");
    require(fxSlider, "fxSlider");
    require(eightBitButton, "eightBitButton");
    require(sixteenBitButton, "sixteenBitButton");
    require(pWallpaper, "pWallpaper");
    require(titleTune, "titleTune");
    require(fxButton, "fxButton");
    require(padlockTexture, "padlockTexture");
    require(tickTexture, "tickTexture");
    if (!levelSelectScreenTemplate) throw std::logic_error("frontend: levelSelectScreenTemplate is not set");

    currentScreen_ = staticVars::none;
    listenForEditorInput();
    settingsStore& s = store();
    readDisplayAndKeys();  // before anything writes the options back
    if (!isFirstStart(s)) {
        // A damaged store must not index past the chapter table or blast the speakers.
        const int amiga = static_cast<int>(game::graphicsStyles::amiga);
        // A stored -3 becomes chapter 0, and a number past the table becomes the last chapter.
        chapter_ = std::clamp(s.getInt(gameDefines::chapter), 0, numChapters - 1);
        // Any stored value other than amiga selects c64, so the field never receives a number
        // outside the two styles.
        pGame->field().graphicStyle = storedOption(s, gameDefines::gfxStyle, amiga) == amiga
                                          ? game::graphicsStyles::amiga
                                          : game::graphicsStyles::c64;
        staticVarsOf(engine()).musicVolume =
            std::clamp(storedOption(s, gameDefines::musicVolume, 100), 0, 100);
        staticVarsOf(engine()).fxVolume = std::clamp(storedOption(s, gameDefines::fxVolume, 100), 0, 100);
        pGame->field().reduceFlashing = s.getInt(gameDefines::reduceFlashing) != 0;
        if (!s.hasKey(gameDefines::chapter)) {
            // Damage took the chapter: store what this start uses, so the next one is no first start.
            s.setInt(gameDefines::chapter, chapter_);
            // writeOptions ends with save(), so the chapter set just before it goes out in the
            // same save.
            writeOptions();
        }
    } else {
        chapter_ = 0;
        s.setInt(gameDefines::chapter, 0);
        staticVarsOf(engine()).musicVolume = 100;
        staticVarsOf(engine()).fxVolume = 100;
        pGame->field().graphicStyle = game::graphicsStyles::amiga;
        // This stores what staticVars and the field hold now, so the defaults above have to be
        // assigned first.
        writeOptions();
    }

    if (buttonHowToPlay) buttonHowToPlay->setActive(false);
    if (buttonQuit) buttonQuit->setActive(programCanQuit);
    if (playerInput) playerInput->setActive(false);
    setOptionsTicks();

    // The listener captures a ref instead of a bare this and tests it on each call, so a back
    // press after the front end is gone does nothing.
    if (uiSystem* ui = engine().services.ui)
        ui->onBack.addListener([self = ref<frontend>(this)] {
            if (frontend* f = self.get()) f->uiBack();
        });

    // Waiting starts are served last, when the chapter, look and volumes are in place. Zero means
    // that no level waits.
    if (requestedLevel_ != 0) {
        const int level = requestedLevel_;
        requestedLevel_ = 0;
        startLevelDirectly(level);
    }
    if (requestedCustom_) {
        requestedCustom_ = false;
        startCustomLevel();
    }
}

void frontend::buttonClick() {
    if (!fxButton) return;
    // The volume is read again for each click, so a moved effects slider is heard from the next
    // click on.
    fxButton->volume = staticVarsOf(engine()).getFXVolume();
    fxButton->play();
}

void frontend::startLevelSelect() {
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::levelSelect;
}

void frontend::startOptions() {
    buttonClick();
    // The sliders are loaded from the current volumes each time the options open;
    // changeMusicVolume and changeFXVolume carry values the other way.
    musicSlider->setValue(static_cast<float>(staticVarsOf(engine()).musicVolume));
    fxSlider->setValue(static_cast<float>(staticVarsOf(engine()).fxVolume));
    setOptionsTicks();  // F11 may have changed the window since
    staticVarsOf(engine()).pendingScreen = staticVars::options;
}

void frontend::startCredits() {
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::credits;
}

void frontend::startHowToPlay() {
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::howToPlay;
}

void frontend::clickBack() {
    // With a panel open the press is dropped before the click sounds; the panel has to be closed
    // first.
    if (panelOpen()) return;
    buttonClick();
    staticVarsOf(engine()).pendingScreen = staticVars::main;
}

void frontend::optionsBack() {
    buttonClick();
    // Saving comes before the branch, so the choices are kept on both ways out. Over a paused
    // level this method leaves pendingScreen alone.
    writeOptions();
    if (overLevel_) return closeOptionsOverLevel();
    staticVarsOf(engine()).pendingScreen = staticVars::main;
}

void frontend::changeMusicVolume() {
    // The cast cuts off the fraction, so 49.9 is kept as 49. The title tune and the game's own
    // tune, if there is one, are both set now, not when the options close.
    staticVarsOf(engine()).musicVolume = static_cast<int>(musicSlider->value());
    titleTune->setVolume(staticVarsOf(engine()).getMusicVolume());
    if (soundSource* tune = pGame->tuneSource().get())
        tune->setVolume(staticVarsOf(engine()).getMusicVolume());
}

void frontend::changeFXVolume() { staticVarsOf(engine()).fxVolume = static_cast<int>(fxSlider->value()); }

void frontend::eightBit() {
    buttonClick();
    // Only the field in memory changes here; the choice reaches the store when optionsBack calls
    // writeOptions.
    pGame->field().graphicStyle = game::graphicsStyles::c64;
    setOptionsTicks();
}

void frontend::sixteenBit() {
    buttonClick();
    pGame->field().graphicStyle = game::graphicsStyles::amiga;
    setOptionsTicks();
}

void frontend::toggleReduceFlashing() {
    buttonClick();
    pGame->field().reduceFlashing = !pGame->field().reduceFlashing;
    setOptionsTicks();
}

// Collects the options from staticVars and the field and saves them in one go. Once the
// reduceFlashing key exists, switching the option off has to write 0, or the old 1 would be read
// back at the next start.
void frontend::writeOptions() {
    settingsStore& s = store();
    s.setInt(gameDefines::musicVolume, staticVarsOf(engine()).musicVolume);
    s.setInt(gameDefines::fxVolume, staticVarsOf(engine()).fxVolume);
    s.setInt(gameDefines::gfxStyle, static_cast<int>(pGame->field().graphicStyle));
    // Off is the default: a store that never had the option needs no line for it.
    if (pGame->field().reduceFlashing || s.hasKey(gameDefines::reduceFlashing))
        s.setInt(gameDefines::reduceFlashing, pGame->field().reduceFlashing ? 1 : 0);
    writeDisplayAndKeys();
    s.save();
}

void frontend::setOptionsTicks() {
    // Both ticks come from this one flag, so exactly one of the two graphics buttons is ticked.
    const bool amiga = pGame->field().graphicStyle == game::graphicsStyles::amiga;
    tickOf(*eightBitButton).setActive(!amiga);
    tickOf(*sixteenBitButton).setActive(amiga);
    if (flashingButton) tickOf(*flashingButton).setActive(pGame->field().reduceFlashing);
    setDisplayTicks();
}

// The order of the tests decides what one back press closes: the key screen first, then the
// options over a level, then a panel, and only then the screen itself. overLevel_ has to be tested
// before gameIsRunning(), whose branch returns without doing anything.
void frontend::uiBack() {
    if (!isActiveAndEnabled()) return;
    if (keysOpen()) return keysBack();
    if (overLevel_) return optionsBack();
    if (pGame->gameIsRunning()) return;
    if (tutorial100Panel->activeSelf()) return close100Tutorial();
    if (tutorialPanel->activeSelf()) return closeTutorial();
    if (quitPanel && quitPanel->activeSelf()) return quitNo();
    switch (currentScreen_) {
        case staticVars::main:
            startQuit();
            break;
        case staticVars::editor:
            pEditor->back();
            break;
        case staticVars::myLevels:
            pMyLevels->back();
            break;
        case staticVars::options:
            optionsBack();
            break;
        case staticVars::credits:
        case staticVars::howToPlay:
        case staticVars::levelSelect:
            clickBack();
            break;
        default:
            break;
    }
}

}  // namespace kw
