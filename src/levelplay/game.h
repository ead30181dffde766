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

namespace kw {

class mapObject;
class player;
class backgroundScript;
class soundSource;
class spriteRenderer;
class wipeScript;
class sceneObject;

// One record of the rewind history.
struct rewindData {
    int xPos = 0;
    int yPos = 0;
    mapObject* pObject = nullptr;
    bool firstObject = false;
};

// The level controller: owns the play field and drives a level from its start to the hand-back to
// the front end. One class split over several files by concern (construction, frame loop, gravity,
// rewind, panel, input).
class game : public script {
public:
    enum class tileTypes { blank = 0, ladder = 1, monster = 2, rock = 3, dirt = 4, wall = 5, ghost = 6, kesta = 7, wenna = 8 };
    enum class levelStyles { caves = 0, space = 1, egypt = 2, water = 3, spooky = 4, frontend = 5 };
    enum class graphicsStyles { c64 = 0, amiga = 1 };
    enum class gameStates { inactive = 0, loadingScene, creatingMap, tidying, running, levelComplete, pauseMenu };
    enum class pauseStates { none = 0, restart = 1, quit = 2, menu = 3 };
    enum class sfxNum { rockSlide = 0, rockThud, walk1, walk2, walk3, kick, dig, pop, confetti, twinkle, button, error };
    static constexpr int sfxCount = 12;

    struct tileSpritesC64 {
        enum { wall = 0, wall2, wall3, wall4, wall5, wall6, wall7, wall8, wall9, rock, ladder, ladder2, ladder3, ladder4,
               ladder5, ladder6, dirt, monster, monster2, floater, floater2, bg, count };
    };
    struct tileSpritesAmiga {
        enum { wall = 0, wall2, wall3, wall4, wall5, wall6, wall7, wall8, wall9, rock, ladder, ladder2, ladder3, ladder4,
               ladder5, ladder6, dirt, dirt2, dirt3, dirt4, monster, monster2, monster3, monster4, floater, floater2,
               floater3, floater4, bg, count };
    };

    static constexpr int levelWidth = 11;
    static constexpr int levelHeight = 8;
    static constexpr int rewindBufferSize = 1024;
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
    spriteList tilesC64, tilesAmiga, tilesC64Gray, tilesAmigaGray;
    soundSource* successTune = nullptr;
    std::array<soundSource*, sfxCount> fxSources{};  // fxRockSlide … fxError, in sfxNum order

    // ---- Play field (construction) ----
    int mapWidth = 13;
    int mapHeight = 9;
    int levelStartTileX = 1;
    int levelStartTileY = 0;
    int levelEndTileX = 12;
    int levelEndTileY = 8;
    float tileSize = 1;
    std::vector<std::vector<mapObject*>> currentLevel;   // [row][column]
    std::vector<std::vector<mapObject*>> rewindLevel;
    std::vector<std::vector<int>> layoutRandomElements;
    std::vector<sceneObject*> backgroundTiles;
    std::vector<player*> playerList;
    int monsterCount = 0;
    backgroundScript* dummyBG = nullptr;
    int levelNumber = 0;

    // ---- State and frame loop ----
    gameStates gameState = gameStates::inactive;
    bool gameIsRunning = false;
    levelStyles levelStyle = levelStyles::caves;
    graphicsStyles graphicStyle = graphicsStyles::c64;
    bool reduceFlashing = false;  // the option: bright bursts drawn dimmer
    levelStyles loadedScene = levelStyles::frontend;
    std::array<std::string, 5> sceneNames{"caves", "space", "egypt", "water", "spooky"};
    bool alternateLayout = false;
    float fadeLevel = 0;
    bool fading = false;
    bool levelComplete = false;
    bool doQuit = false;
    ref<soundSource> tuneSource;  // lives in the theme scene, which can be unloaded under it
    std::vector<sceneObject*> dontDestroyList;
    wipeScript* pWipe = nullptr;
    std::vector<ref<mapObject>> animatingObjects;   // the turn gate; a destroyed piece reads as none

    // ---- Rewind history ----
    std::vector<rewindData> rewindBuffer;
    int rewindIndex = 0;
    rewindData rewindStop;
    bool firstrewindData = false;
    bool rewindAvailable = false;
    bool rewinding = false;
    float rewindCounter = 0;
    float rewindSpeed = 0;
    int moveCount = 0;  // of this attempt: one per recorded step, less the steps rewound
    int movesAtWin = 0;  // the moves of the winning attempt, the winning move included
    std::string lastHint = "none";  // the last hint given, as the harness reports it
    std::string hintStart;  // the level as built, in level-file bytes: where the known shortest path begins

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
    sceneObject* tutorialText = nullptr;
    sceneObject* resultCard = nullptr;
    sceneObject* hintLine = nullptr;
    std::vector<ref<sceneObject>> hintMarkers;
    int hintShownAt = -1;  // the move count the hint on show was given at, -1 for none
    int hintsThisAttempt = 0;

    // ---- Input ----
    bool leftPressed = false, rightPressed = false, upPressed = false, downPressed = false;
    bool firePressed = false;
    double firePressedTime = 0;
    std::vector<ref<sceneObject>> availableTiles;
    spriteRenderer* touchSprite = nullptr;
    // The touch marker stays while the walk it sent runs, then fades out over touchFadeTime.
    static constexpr float touchFadeTime = 0.5f;
    bool touchFading = false;
    float touchFadeElapsed = 0;
    float touchAlpha = 1;  // the marker's alpha when it was put down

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
    void redrawDirt();
    const sprite* getTileSprite(int frame) const;
    bool isAmiga() const { return graphicStyle == graphicsStyles::amiga; }

    // frame loop (gameFrameLoop.cpp)
    void startGame();
    void playFX(sfxNum fx);
    void backToFrontend();
    void endLevel();
    void startFinale();

    // gravity and turn order (gravity.cpp)
    void checkColumnDrop(int column);
    player* tileContainsPlayer(int x, int y) const;
    bool animationsBlockPlayer() const;
    player* getActivePlayer(bool activeOrNot) const;
    void swapPlayer(bool isRewind);
    void removeAnimating(mapObject* piece);  // takes out one occurrence

    // rewind (rewindHistory.cpp)
    void initRewind();
    void storeRewind(bool forced);
    void addrewindData(int x, int y, mapObject* pObj, bool firstItem);
    void doRewind();
    void startRewinding();
    void rewindHeld();
    void resetRewind();
    void switchGrayscale();
    // Records what play changed since the last recording as a step of its own. Every rewind and
    // every switch begins here, so the history keeps the order in which things happened.
    void recordPending();
    // True when every change on the field is in the history (nothing waits to be recorded).
    bool historyHoldsField();
    enum class rewindStart { begun, blocked, noHistory };
    // The one way into a rewind, continuous or a single step (fire held, the panel's icon, the
    // pause menu). Blocked once the level is won or while a move is under way.
    rewindStart beginRewind(bool singleStep);

    // panel, pause menu, tutorial (panel.cpp, pauseMenu.cpp, tutorial.cpp)
    void initialisePanel();
    bool touchedPanelIcon(vec2 touchPos);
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
    bool isPaused() const { return gameState == gameStates::pauseMenu; }
    void startTutorial();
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
    void animateTouch(vec2 pos, bool valid);
    void showAvailableTiles();
    void addAvailableTile(int x, int y);
    void killAvailableTiles();
    // Another input than the tap makes the marker fade at once.
    void fadeTouchMarker() { touchFading = true; }
    void stepTouchMarker();
    // An overlay that stops play takes the fire press under way with it.
    void dropFirePress() { firePressed = false; }

private:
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
