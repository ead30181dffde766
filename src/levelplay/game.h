#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/objectTemplate.h"
#include "platform/core/vec.h"
#include "platform/input/inputAction.h"
#include "platform/render/sprite.h"
#include "playfield/fieldController.h"
#include "playfield/playField.h"

namespace kw {

class mapObject;
class player;
class soundSource;
class spriteRenderer;
class wipeScript;
class sceneObject;

// The level controller, above the play field beside it on the object "game": drives a level from
// its start to the hand-back to the front end. One class split over several files by concern
// (construction, frame loop, turn order, rewind, panel, input).
class game : public script, public fieldController {
public:
    using tileTypes = kw::tileTypes;
    using levelStyles = kw::levelStyles;
    using graphicsStyles = kw::graphicsStyles;
    using sfxNum = kw::sfxNum;
    using tileSpritesC64 = kw::tileSpritesC64;
    using tileSpritesAmiga = kw::tileSpritesAmiga;
    enum class gameStates {
        inactive = 0,
        loadingScene,
        creatingMap,
        tidying,
        running,
        levelComplete,
        pauseMenu
    };
    enum class pauseStates { none = 0, restart = 1, quit = 2, menu = 3 };
    static constexpr int sfxCount = kw::sfxCount;

    static constexpr int levelWidth = playField::levelWidth;
    static constexpr int levelHeight = playField::levelHeight;
    static constexpr int rewindBufferSize = playField::rewindBufferSize;
    static constexpr float rewindBeginTime = 0.5f;
    static constexpr float startRewindSpeed = 0.5f;
    static constexpr float maxRewindSpeed = 0.12f;
    static constexpr float rewindAcceleration = 0.04f;

    game();
    ~game() override;

    // ---- Editor-set fields (the scene layout fills these in) ----
    sceneObject* gameCanvas = nullptr;
    sceneObject* frontendCanvas = nullptr;
    sceneObject* wallpaper = nullptr;
    sceneObject* wipe = nullptr;
    objectTemplate confettiCannon;
    sceneObject* rewindEffect = nullptr;
    sceneObject* touchRenderer = nullptr;
    objectTemplate touchRendererTemplate;  // a copy of the touch marker, for the reachable-cell markers
    // The hint's arrow pointing right, left, up and down, in each look; without them (scenes made
    // for tests) a hinted move marks its cell instead.
    std::array<const sprite*, 4> hintArrowsAmiga{}, hintArrowsC64{};
    sceneObject* pauseMenu = nullptr;
    sceneObject* pausedTitle = nullptr;  // the pause menu's "PAUSED" box, a canvas with one child "frame"
    sceneObject* tutorialPanel = nullptr;
    objectTemplate wallTemplate, ladderTemplate, monsterTemplate, rockTemplate, dirtTemplate, ghostTemplate,
        kestaTemplate, backdropTemplate, bgShadowTemplate, panelButtonTemplate, panelNumberTemplate;
    soundSource* successTune = nullptr;
    std::array<soundSource*, sfxCount> fxSources{};  // fxRockSlide … fxError, in sfxNum order

    // The level's state: grid, characters, turn gate, enemies left, rewind history and look.
    playField& field() const;

    // ---- Construction ----
    int levelNumber = 0;

    // ---- State and frame loop ----
    gameStates gameState = gameStates::inactive;
    bool doQuit = false;

    // ---- Panel, pause menu, tutorial ----
    struct panelData {
        vec2 pos;
        int type = 0;  // panelIcon::panelIconType
    };
    // The icon types the panel shows, top to bottom (or left to right); there is no pause icon.
    static const std::vector<int> panelElements;
    std::vector<panelData> panelPositions;
    std::vector<spriteRenderer*> panelSprites;
    int panelIconIdx = 1;  // panelIcon::panelIconType, or pauseOptionsEntry
    // The pause menu's OPTIONS box beside its title, selected after the last icon.
    static constexpr int pauseOptionsEntry = 6;
    // Asked for from the pause menu; the content opens the options on the next frame, so that
    // the press that asked does not reach them too.
    bool optionsRequested = false;
    bool optionsOverPause = false;  // the options are up over the paused level: play takes no input
    pauseStates pauseState = pauseStates::none;
    sceneObject* resultCard = nullptr;
    sceneObject* hintLine = nullptr;

    // ---- Input ----
    bool leftPressed = false, rightPressed = false, upPressed = false, downPressed = false;
    // The touch marker stays while the walk it sent runs, then fades out over touchFadeTime.
    static constexpr float touchFadeTime = 0.5f;

    // Read by the harness, the front end and the checks.
    bool gameIsRunning() const { return gameIsRunning_; }
    bool alternateLayout() const { return alternateLayout_; }
    bool levelComplete() const { return levelComplete_; }
    // The last hint given, as the harness reports it.
    const std::string& lastHint() const { return lastHint_; }
    sceneObject* tutorialText() const { return tutorialText_; }
    const std::vector<ref<sceneObject>>& hintMarkers() const { return hintMarkers_; }
    bool firePressed() const { return firePressed_; }
    const std::vector<ref<sceneObject>>& availableTiles() const { return availableTiles_; }
    spriteRenderer* touchSprite() const { return touchSprite_; }

    // Read by the checks of the frame loop and the level's build.
    const std::vector<sceneObject*>& backgroundTiles() const { return backgroundTiles_; }
    levelStyles loadedScene() const { return loadedScene_; }
    const ref<soundSource>& tuneSource() const { return tuneSource_; }
    const std::vector<sceneObject*>& dontDestroyList() const { return dontDestroyList_; }
    wipeScript* pWipe() const { return pWipe_; }
    double firePressedTime() const { return firePressedTime_; }

    // ---- Operations ----
    void start() override;
    void update() override;

    // construction (levelConstruction.cpp)
    // False when the level file is missing, too short or holds no character or more than two, or
    // the level number is not 1 to 100: the error sound has played, stderr names the resource and
    // play is back at the front end.
    bool loadLevel();
    int getShadow(const std::vector<unsigned char>& levelData, int offset) const;
    static bool hasShadow(tileTypes type) { return type == tileTypes::wall; }
    void tidyUpMap();
    void randomiseWalls();
    void destroyLevel();
    bool isAmiga() const { return field().isAmiga(); }

    // frame loop (gameFrameLoop.cpp)
    void startGame();
    void playFX(sfxNum fx) override;
    void backToFrontend();
    void endLevel();
    void startFinale();

    // the play field (fieldLink.cpp): the character that takes input, or the other one
    player* getActivePlayer(bool activeOrNot) const;

    // rewind (rewindHistory.cpp)
    void initRewind();
    void startRewinding();
    void rewindHeld();
    void resetRewind() override;
    void switchGrayscale();
    enum class rewindStart { begun, blocked, noHistory };
    // The one way into a rewind, continuous or a single step (fire held, the panel's icon, the
    // pause menu). Blocked once the level is won or while a move is under way.
    rewindStart beginRewind(bool singleStep);

    // panel, pause menu, tutorial (panel.cpp, pauseMenu.cpp, tutorial.cpp)
    void initialisePanel();
    bool touchedPanelIcon(vec2 touchPos) override;
    bool dealIconPress(int type);
    void openPauseMenu(const std::string& title, pauseStates state);
    void pauseYes();
    void pauseNo();
    void closePauseMenu();
    void restartLevel();
    void startPauseMenuPhase(inputPhase phase);  // startPauseMenu(phase)
    void closePauseIcons();
    void openPauseOptions();
    void closePauseOptions();
    bool isPaused() const override { return gameState == gameStates::pauseMenu; }
    void startTutorial() override;
    void closeTutorial();
    // hint (hintAction.cpp): one hint from the settled position, counted in the store, shown
    // until the next move or rewind step.
    void giveHint();
    void clearHint();
    void clearStaleHint();
    // result card (resultCard.cpp): moves, par and best in the closed wipe after a win.
    int winningMoves();
    void updateResultCard();
    void hideResultCard();

    // input (touchInput.cpp)
    // Subscribes movePlayer, playerFire and startPauseMenu to the input system's actions, owned by
    // the controller so that they expire with it; a world without an input system gets none.
    void registerInputHandlers();
    void movePlayer(vec2 value, inputPhase phase);
    void playerFire(inputPhase phase);
    void animateTouch(vec2 pos, bool valid) override;
    void showAvailableTiles();
    void addAvailableTile(int x, int y);
    // A pulsing yellow marker on the cell, owned by the caller (the reachable cells, a hinted move).
    sceneObject& placeCellMarker(int x, int y);
    void killAvailableTiles();
    // Another input than the tap makes the marker fade at once.
    void fadeTouchMarker() { touchFading = true; }
    void stepTouchMarker();
    // An overlay that stops play takes the fire press under way with it.
    void dropFirePress() { firePressed_ = false; }

    // What the pieces and characters ask of the controller (see fieldController).
    heldDirections directionsHeld() const override {
        return {leftPressed, rightPressed, upPressed, downPressed};
    }
    bool levelWon() const override { return levelComplete_; }
    bool playHeld() const override;
    bool pauseMenuShown() const override;
    sceneObject* pieceCanvas() const override { return gameCanvas; }

private:
    mutable playField* field_ = nullptr;
    std::vector<sceneObject*> backgroundTiles_;
    levelStyles loadedScene_ = levelStyles::frontend;
    std::array<std::string, 5> sceneNames_{"caves", "space", "egypt", "water", "spooky"};
    ref<soundSource> tuneSource_;  // lives in the theme scene, which can be unloaded under it
    std::vector<sceneObject*> dontDestroyList_;
    wipeScript* pWipe_ = nullptr;
    double firePressedTime_ = 0;
    bool gameIsRunning_ = false;
    bool alternateLayout_ = false;
    bool levelComplete_ = false;
    std::string lastHint_ = "none";
    sceneObject* tutorialText_ = nullptr;
    std::vector<ref<sceneObject>> hintMarkers_;
    int hintShownAt_ = -1;  // the move count the hint on show was given at, -1 for none
    bool firePressed_ = false;
    std::vector<ref<sceneObject>> availableTiles_;
    spriteRenderer* touchSprite_ = nullptr;
    float tileSize = 1;
    // The pace of a held rewind (the history is the play field's).
    float rewindCounter = 0;
    float rewindSpeed = 0;
    int movesAtWin = 0;     // the moves of the winning attempt, the winning move included
    std::string hintStart;  // the level as built, in level-file bytes: where the known shortest path begins
    int hintsThisAttempt = 0;
    // The touch marker's fade.
    bool touchFading = false;
    float touchFadeElapsed = 0;
    float touchAlpha = 1;  // the marker's alpha when it was put down

    void switchThemeScene();
    void runningStep();
    void winLevel();
    void storeBestMoves();
    void flashPanelIcons();
    void showPausedTitle();
    void movePauseSelection(vec2 value);
    void selectSafeAnswer();
    // The dialog and the tutorial speak in the pixel font of the graphics style.
    void matchLabelsToStyle(const sceneObject& ui) const;
    sceneObject& makeCopy(const objectTemplate& tmpl, int x, int y);
    mapObject& makePiece(const objectTemplate& tmpl, int x, int y);
};

}  // namespace kw
