#pragma once
#include <vector>

#include "pieces/mapObject.h"
#include "platform/core/colour.h"
#include "platform/core/handle.h"
#include "platform/core/objectTemplate.h"
#include "platform/core/vec.h"
#include "platform/render/sprite.h"
#include "playfield/fieldCharacter.h"
#include "playfield/playField.h"

namespace kw {

class inputAction;
struct callbackContext;
class sceneObject;
class spriteRenderer;

// A player character, Kesta or Wenna (both copies of one template). Characters never sit in the
// play field: the cell under one holds a backdrop or the ladder it is on, and the level
// controller finds them by tile through its player list. Exactly one character is active and
// takes input; the other stands frozen.
//
// Split by concern: movement rules and the end of each step (playerMovement.cpp), the four
// reachability scans (playerReachability.cpp), frames, timed steps and sounds
// (playerAnimation.cpp), and the switch star with the taps (playerStar.cpp).
class player : public mapObject, public fieldCharacter {
public:
    // First frame of each run in a character's frame list, by style.
    struct playerFramesAmiga {
        enum {
            idle = 0,
            walk = 4,
            push = 12,
            exit_ladder = 14,
            climb_ladder = 16,
            kick = 24,
            fall = 26,
            frozen = 30,
            ladder_freeze = 31
        };
    };
    struct playerFramesC64 {
        enum {
            idle = 0,
            walk = 2,
            push = 6,
            exit_ladder = 7,
            climb_ladder = 8,
            kick = 12,
            fall = 13,
            frozen = 15,
            ladder_freeze = 16
        };
    };
    static constexpr int amigaIdleFrames = 4, c64IdleFrames = 2;
    static constexpr int amigaWalkFrames = 8, c64WalkFrames = 4;
    static constexpr int amigaPushFrames = 2, c64PushFrames = 1;
    static constexpr int amigaExitLadderFrames = 2, c64ExitLadderFrames = 1;
    static constexpr int amigaClimbLadderFrames = 8, c64ClimbLadderFrames = 4;
    static constexpr int amigaFallFrames = 4, c64FallFrames = 2;

    static constexpr float walkingSpeed = 0.35f;             // seconds of one sideways step
    static constexpr float climbingSpeed = 0.35f;            // seconds of one ladder step
    static constexpr float pushAnimationSpeed = 0.4f;        // a rock push or a kick
    static constexpr float exitLadderAnimationSpeed = 0.4f;  // leaving a ladder top, or stepping onto one
    static constexpr float exitLadderYPos = 0.82f;           // part of an upward step where the exit begins
    static constexpr float exitLadderYPos2 = 0.95f;          // height of the late part of the exit
    static constexpr float animIdleTime = 0.5f;              // one idle loop
    static constexpr float bubbleTime = 0.8f;                // between air bubbles in water levels
    static constexpr float starParticleTime = 0.05f;         // between star sparkles (amiga)
    static constexpr float pauseTime = 0.8f;                 // the wait after the entrance star

    // ---- Editor-set (the template fills these in) ----
    objectTemplate bubbleTemplate;  // one air bubble: carries a bubbleScript
    spriteList kestaFramesAmiga, wennaFramesAmiga, kestaFramesC64, wennaFramesC64;
    spriteList kestaFramesAmigaGray, wennaFramesAmigaGray, kestaFramesC64Gray, wennaFramesC64Gray;
    inputAction* mouseClickAction = nullptr;  // pointer press and release
    inputAction* mousePosAction = nullptr;    // pointer position in screen pixels
    objectTemplate starTemplate;
    objectTemplate starParticleTemplate;
    objectTemplate appearTemplate;
    spriteList starSprites;  // c64 Kesta, c64 Wenna, amiga Kesta, amiga Wenna

    // ---- State the level controller, the harness and the tests read ----
    int autoWalkCount = 0;      // sideways steps still to take: negative left, positive right
    int autoClimbCount = 0;     // ladder steps still to take: negative up, positive down
    vec2 touchPos{};            // last pointer position, world units
    bool hadTap = false;        // a released tap waits to be resolved
    bool ignoreLadder = false;  // the next gravity test ignores the ladder in the own cell
    bool isKesta = false;
    ref<sceneObject> star;  // the star while a flight runs

    // ---- Overrides, in the base's slot order ----
    bool doesFall() override;
    void animateObject() override;
    void animateFall() override;
    int getTileX() override;
    int getTileY() override;
    // Once per level, by the finishing pass: face the open side and start the entrance star.
    void modify(int x, int y) override;

    // ---- Used by the level controller and the other characters ----
    void setKesta(tileTypes playerType) { isKesta = playerType == tileTypes::kesta; }
    fieldPiece& piece() override { return *this; }
    bool onLadder();
    // Not active, rewinding, won, paused, a tutorial shown, or something other than a bursting
    // enemy still animating.
    bool playerMovementBlocked();
    bool isAutowalking() const { return autoWalkCount != 0 || autoClimbCount != 0; }

    // The farthest column (left, right) or row (above, below) a tap can send the active
    // character to in a straight line; every cell up to it counts as reachable.
    int getAvailableTileLeft();
    int getAvailableTileRight();
    int getAvailableTileAbove();
    int getAvailableTileBelow();

    void startWalk(int from, int to);
    void startClimbLadder(float yDest);  // yDest < 0: up

    // ---- Star and taps (playerStar.cpp, playerPointer.cpp) ----
    // Flies the star to toPos: the entrance from outside the field at level start (1.5 s), or a
    // switch to the other character (0.5 s), whose arrival hands control over. Input waits for it.
    void startStar(vec3 toPos, bool isLevelStart);
    void updateStar();    // after each step of the flight: sparkles
    void starComplete();  // once, on arrival
    colour getPlayerColour(bool kesta) const;
    // Turns the last released tap into a switch, an automatic walk or climb, or a refusal.
    void resolveTap();

    // Subscribes the pointer handlers (owned by this character, so they expire with it).
    void start() override;
    // Only the active character reacts: a press may hit a panel icon; press and release make a tap.
    void mouseDown(const callbackContext& context);
    void mouseMovePerformed(const callbackContext& context);
    void mouseDownEnded(const callbackContext& context);

    // ---- Frames and sounds (playerAnimation.cpp) ----
    const spriteList& getPlayerSprites() const;
    int getLadderFrames() const;
    void playWalkFX();

private:
    // ---- The running step, push and star ----
    float bubbleCounter = 0;
    bool goingToLadder = false;     // the running sideways step ends in a ladder cell
    bool comingFromLadder = false;  // ... and started in one
    bool needSwapPlayer = false;    // the running star flight is a switch, not the entrance
    int pushX = 0, pushY = 0;       // cell of the enemy being kicked
    int rockDest = 0;               // destination column of the last attempted rock push
    vec2 pushDir{};                 // the step taken when a push ends: (±1, 0) after a kick
    ref<mapObject> pushItem;        // the kicked enemy; none after a rock push
    float starParticleCounter = 0;
    int fromCol = 0, toCol = 0;  // the running sideways step
    bool walkingLeft = false;
    bool climbingUp = false;
    ref<kw::spriteRenderer> starSprite;

    // Movement rules (playerMovement.cpp).
    void controlPlayer();
    void moveSidewards(float direction);
    void climbLadder(float direction);
    bool checkClimbDown();
    void startPush(vec2 direction, mapObject* item);
    void doPlayerMove(vec3 direction);
    void finishWalk();
    void finishClimb();
    void finishPush();

    // The cell code at (x, y) of the play field; outside it, a wall.
    tileTypes tileTypeAt(int x, int y) const;
    bool isFreeCell(int x, int y) const;  // blank and no character in it
    int scanSideways(int step);           // step −1 left, +1 right

    // Timed steps and frames (playerAnimation.cpp).
    void releaseBubbles();
    void showIdleFrame();
    void animateWalk();
    void animateClimbLadder();
    void animateExitLadder();
    void animateEnterLadder();
    void animatePushing();
    void animatePause();
    void showFrame(int frame);
    void faceLeft(bool left);
    bool facingLeft() const;
};

// The player a character of the play field is: every one of them is.
inline player& asPlayer(fieldCharacter& c) { return static_cast<player&>(c); }
inline const player& asPlayer(const fieldCharacter& c) { return static_cast<const player&>(c); }
inline std::vector<player*> playersOn(const playField& f) {
    std::vector<player*> players;
    for (fieldCharacter* c : f.playerList) players.push_back(&asPlayer(*c));
    return players;
}

}  // namespace kw
