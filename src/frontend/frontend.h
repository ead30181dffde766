#pragma once
#include <array>
#include <optional>

#include "effects/wallpaper.h"
#include "frontend/chapterTable.h"
#include "levelplay/staticVars.h"
#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/objectTemplate.h"
#include "platform/input/keyBindings.h"
#include "platform/render/sprite.h"

namespace kw {

class button;
class editorScreen;
class game;
class myLevelsScreen;
class sceneObject;
class slider;
class soundSource;
class settingsStore;
class textLabel;

// The menus of the main scene: the main screen with the logo, credits, options, how-to-play and
// level select. It lives on the front end's canvas beside the level controller; only one of the
// two is active at a time. Each frame it shows the screen that staticVars::pendingScreen asks for,
// it keeps the selected control for pad and keyboard, runs the options, builds level select from
// the stored progress and hands over to the level controller when a level starts.
//
// Operations are split by concern: frontendStartup.cpp (start-up, options, the main screen's
// buttons), screenSwitch.cpp (screen switch, selection, panels, starting a level), levelSelect.cpp
// (progress, unlocking, the screen build, chapter changes), chapterHints.cpp (the chapter hint).
class frontend : public script {
public:
    // ---- Editor-set: the scene layout wires these in ----
    sceneObject* buttonPlayGame = nullptr;
    sceneObject* buttonOptions = nullptr;
    sceneObject* buttonCredits = nullptr;
    sceneObject* buttonHowToPlay = nullptr;
    sceneObject* buttonQuit = nullptr;  // shown only where the program can end itself
    sceneObject* buttonCreditsBack = nullptr;
    sceneObject* buttonHowToPlayBack = nullptr;
    sceneObject* buttonOptionsBack = nullptr;
    soundSource* fxButton = nullptr;
    game* pGame = nullptr;
    sceneObject* tutorialPanel = nullptr;     // chapter hint: a text label and a close button
    sceneObject* tutorial100Panel = nullptr;  // locked level 100: authored text and a close button
    sceneObject* quitPanel = nullptr;  // "QUIT?": its first button (in child order) says No, the second Yes
    sceneObject* logoMask = nullptr;
    sceneObject* logoOverlay = nullptr;
    sceneObject* mainScreen = nullptr;
    objectTemplate levelSelectScreenTemplate;
    sceneObject* creditsScreen = nullptr;
    sceneObject* optionsScreen = nullptr;
    sceneObject* howToPlayScreen = nullptr;
    slider* musicSlider = nullptr;     // 0 to 100
    slider* fxSlider = nullptr;        // 0 to 100
    button* eightBitButton = nullptr;  // each has a child "lock", its tick
    button* sixteenBitButton = nullptr;
    button* flashingButton = nullptr;  // reduce flashing on and off; its child "lock" is the tick
    wallpaper* pWallpaper = nullptr;
    const sprite* padlockTexture = nullptr;
    const sprite* tickTexture = nullptr;
    soundSource* titleTune = nullptr;
    sceneObject* playerInput = nullptr;  // deactivated at start-up
    sceneObject* buttonMake = nullptr;   // the main screen's way to the editor
    sceneObject* editorScreenObject = nullptr;
    editorScreen* pEditor = nullptr;
    sceneObject* myLevelsScreenObject = nullptr;
    myLevelsScreen* pMyLevels = nullptr;
    // the display choices and the key screen
    button* fullscreenButton = nullptr;  // shown where the device can go fullscreen; child "lock" ticks
    button* sharpButton = nullptr;       // scaling by whole multiples; child "lock"
    button* fillButton = nullptr;        // scaling to fit the window; child "lock"
    sceneObject* buttonKeys = nullptr;   // opens the key screen
    sceneObject* keysScreen = nullptr;   // in place of the options: a row per action, RESET and BACK
    std::array<button*, boundActionCount> keyRows{};  // by boundAction; child "key" shows its key
    sceneObject* buttonKeysBack = nullptr;
    textLabel* keysStatus = nullptr;  // what the last choice did

    // ---- What the screens show, for the harness and the checks ----
    staticVars::screenTypes currentScreen() const { return currentScreen_; }
    int chapter() const { return chapter_; }
    // The level select copy now shown, or null before the first visit.
    sceneObject* levelSelectScreen() const { return levelSelectScreen_.get(); }
    bool nextChapterLocked() const { return nextChapterLocked_; }
    int totalCompleted() const { return totalCompleted_; }
    int unlockedLevel() const { return unlockedLevel_; }

    // ---- Start-up and options (frontendStartup.cpp) ----
    // Reads the options and chapter, or writes the defaults on the first start.
    void start() override;
    void startLevelSelect();
    void startOptions();
    void startCredits();
    void startHowToPlay();
    void clickBack();
    void optionsBack();
    void changeMusicVolume();
    void changeFXVolume();
    void eightBit();
    void sixteenBit();
    void toggleReduceFlashing();
    void buttonClick();
    void writeOptions();
    void setOptionsTicks();
    // The back / cancel control: closes an open panel, else leaves the screen shown.
    void uiBack();

    // ---- Display, keys, and the options over a paused level (displayChoices.cpp, keyScreen.cpp,
    // optionsOverLevel.cpp) ----
    void toggleFullscreen();
    void sharpScaling();
    void fillScaling();
    void startKeys();
    void keysBack();
    // The row's next key press becomes its key; Escape, a tap or a pad button keeps the old one.
    void chooseKey(boundAction action);
    void resetKeys();
    bool keysOpen() const;
    const keyBindings& keys() const { return keys_; }
    // From the pause menu: the options over the paused level, BACK returns to the menu.
    void openOptionsOverLevel();
    bool optionsOverLevel() const { return overLevel_; }

    // ---- Screen switch, selection, panels, starting a level (screenSwitch.cpp) ----
    void update() override;
    void setSelectedButton(sceneObject* selected);
    void closeTutorial();
    void close100Tutorial();
    void startGame(int levelNumber);
    // What `--level N` does: level N from its own chapter, with no lock, no panel and no click.
    // Before the front end has started up, it happens at the end of the start-up.
    void startLevelDirectly(int levelNumber);
    // Plays the world's customLevel (set it active first) in its own theme; deferred like
    // startLevelDirectly before the start-up.
    void startCustomLevel();
    bool panelOpen() const;

    // ---- The editor and the player's levels (makeScreens.cpp) ----
    void startEditor();
    void startMyLevels();
    // Plays the world's customLevel (set it first) and comes back to `back` afterwards.
    void playCustomLevel();

    // ---- Leaving the program (quitQuestion.cpp) ----
    // The main screen's QUIT button and Escape there: asks "QUIT?" with No selected.
    void startQuit();
    void quitYes();
    void quitNo();

    // ---- Level select (levelSelect.cpp) ----
    void loadLevelSelect();
    void clickNext();
    void clickPrevious();
    void changeChapter(int dir);

    // ---- Chapter hint (chapterHints.cpp) ----
    void showChapterTutorial(bool forced);

private:
    // ---- Selection ----
    colour baseButtonColour = white;
    ref<sceneObject> selectedButton;
    ref<sceneObject> savedButton;
    ref<sceneObject> newButton;

    // ---- Level select (the copy now shown) ----
    ref<button> nextChapterButton;
    ref<button> previousChapterButton;
    ref<sceneObject> levelSelectScreen_;
    bool nextChapterLocked_ = false;
    int totalCompleted_ = 0;
    int unlockedLevel_ = 0;
    std::array<int, numChapters> chapterCompleteness{};

    int chapter_ = 0;
    staticVars::screenTypes currentScreen_ = staticVars::none;

    settingsStore& store() const;
    // setSelectedButton, and the same control becomes the UI's selected one.
    void selectControl(sceneObject* control);
    // The control a panel gives the selection back to: the UI's selected one, which pad and keys
    // move without telling the front end, else the last one recorded.
    sceneObject* currentSelection() const;
    void openPanel(sceneObject& panel);
    void closePanel(sceneObject* panel);
    void launchLevel(int levelNumber);
    void enterLevel();
    void switchScreen();
    void keepSelectionInPanel();
    void scanProgress();
    void applyOpeningRules(int c);

    void listenForEditorInput();
    int requestedLevel_ = 0;        // a --level start waiting for the start-up
    bool requestedCustom_ = false;  // a custom level waiting for the start-up

    void readDisplayAndKeys();
    void writeDisplayAndKeys();
    void setDisplayTicks();
    void applyKeys();
    void showKeys();
    void keyTaken(boundAction action, keyCode key);
    void stepKeyScreen();
    void closeOptionsOverLevel();
    void stepOverLevel();
    keyBindings keys_ = keyBindings::defaults();
    std::optional<boundAction> waitingKey_;
    bool overLevel_ = false;
    ref<sceneObject> selectOnNextFrame_;
};

// The chapter whose range holds the level; the last chapter for anything above it.
int chapterOfLevel(int level);

}  // namespace kw
