// The character's frame step: air bubbles in water levels, then the timed step of its current
// animation, with the frames of each run and the walk sounds.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "characters/player.h"
#include "effects/bubbleScript.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// Where each run starts in a frame list, and how long it is, for one style.
struct frameLayout {
    // Both tables below fill these fields by position, so a field added or moved here must be
    // added or moved in the same place in each of them.
    int idle, walk, push, exitLadder, climbLadder, kick, fall, frozen, ladderFreeze;
    int idleFrames, walkFrames, pushFrames, exitLadderFrames, climbFrames, fallFrames;
};

constexpr frameLayout amigaLayout{player::playerFramesAmiga::idle,
                                  player::playerFramesAmiga::walk,
                                  player::playerFramesAmiga::push,
                                  player::playerFramesAmiga::exit_ladder,
                                  player::playerFramesAmiga::climb_ladder,
                                  player::playerFramesAmiga::kick,
                                  player::playerFramesAmiga::fall,
                                  player::playerFramesAmiga::frozen,
                                  player::playerFramesAmiga::ladder_freeze,
                                  player::amigaIdleFrames,
                                  player::amigaWalkFrames,
                                  player::amigaPushFrames,
                                  player::amigaExitLadderFrames,
                                  player::amigaClimbLadderFrames,
                                  player::amigaFallFrames};

constexpr frameLayout c64Layout{player::playerFramesC64::idle,
                                player::playerFramesC64::walk,
                                player::playerFramesC64::push,
                                player::playerFramesC64::exit_ladder,
                                player::playerFramesC64::climb_ladder,
                                player::playerFramesC64::kick,
                                player::playerFramesC64::fall,
                                player::playerFramesC64::frozen,
                                player::playerFramesC64::ladder_freeze,
                                player::c64IdleFrames,
                                player::c64WalkFrames,
                                player::c64PushFrames,
                                player::c64ExitLadderFrames,
                                player::c64ClimbLadderFrames,
                                player::c64FallFrames};

// Asked anew on each use, so the frame numbers and the list from getPlayerSprites follow the same
// style.
const frameLayout& layout(const playField& g) { return g.isAmiga() ? amigaLayout : c64Layout; }

int whole(float v) { return static_cast<int>(v); }

}  // namespace

// ---- Frames ----

const spriteList& player::getPlayerSprites() const {
    // The gray lists need the same frame order as the coloured ones, because the layout depends on
    // the style alone and a frame number is used on either.
    const bool gray = pField->rewinding;
    if (pField->isAmiga()) {
        if (isKesta) return gray ? kestaFramesAmigaGray : kestaFramesAmiga;
        return gray ? wennaFramesAmigaGray : wennaFramesAmiga;
    }
    if (isKesta) return gray ? kestaFramesC64Gray : kestaFramesC64;
    return gray ? wennaFramesC64Gray : wennaFramesC64;
}

// The first frame of the climbing run, not a count: 16 for amiga, 8 for c64.
int player::getLadderFrames() const { return layout(*pField).climbLadder; }

void player::showFrame(int frame) {
    const spriteList& frames = getPlayerSprites();
    // A list set too short in the template stops here instead of reading past its end. The highest
    // frame in use is ladderFreeze, so amiga lists need 32 sprites and c64 lists 17.
    if (frame < 0 || frame >= static_cast<int>(frames.size()))
        throw std::logic_error("player: frame " + std::to_string(frame) + " is outside a frame list of " +
                               std::to_string(frames.size()));
    spriteRenderer->image = frames[static_cast<std::size_t>(frame)];
}

// The frames face right; facing left is the mirror image.
void player::faceLeft(bool left) { spriteRenderer->flipX = left; }

// The sprite's flip is the only record of the facing; there is no separate field to keep in step.
bool player::facingLeft() const { return spriteRenderer->flipX; }

// The random offset is added to walk1, so the walk sounds must follow each other in sfxNum.
void player::playWalkFX() {
    pField->controller().playFX(
        static_cast<sfxNum>(static_cast<int>(sfxNum::walk1) + engine().random().range(0, 3)));
}

// ---- The frame step ----

void player::animateObject() {
    // Runs before the step moves the character, so a bubble starts from the position of the
    // previous frame.
    releaseBubbles();
    // One step per call: a step that changes currentAnimation, such as a climb turning into an
    // exit, is carried on by the new branch on the next call. Keys and taps are read only from
    // idle, so no new move can cut into a running one.
    switch (currentAnimation) {
        case animationTypes::idle:
            controlPlayer();
            break;
        case animationTypes::sliding:
            animateWalk();
            break;
        case animationTypes::climbing_ladder:
            animateClimbLadder();
            break;
        case animationTypes::falling:
            animateFall();
            break;
        case animationTypes::pushing:
            animatePushing();
            break;
        case animationTypes::exitingLadder:
            animateExitLadder();
            break;
        case animationTypes::enteringLadder:
            animateEnterLadder();
            break;
        case animationTypes::pause:
            animatePause();
            break;
        case animationTypes::dying:
        case animationTypes::kicking:
            break;
    }
}

void player::releaseBubbles() {
    const playField& g = *pField;
    // The entrance star holds the bubbles back, a switch flight does not. The counter stands still
    // while any of these conditions blocks it and later goes on from where it was.
    if (g.levelStyle != levelStyles::water || !activePlayer || (star && !needSwapPlayer) ||
        g.controller().levelWon() || g.rewinding)
        return;
    bubbleCounter -= engine().time().deltaTime();
    if (frameTime::hasReached(bubbleCounter, 0)) return;
    // Adding the interval instead of setting it carries the overshoot over: from -0.01 the next
    // wait is 0.79 s, which keeps the average rate independent of the frame length.
    bubbleCounter += bubbleTime;

    // Hung on the character's parent, not on the character, so the bubble does not move along with
    // it.
    sceneObject& bubble = engine().instantiate(bubbleTemplate, object().parent());
    auto* effect = bubble.getComponentInChildren<bubbleScript>(true);
    if (!effect) throw std::logic_error("bubble template '" + bubbleTemplate.name + "' has no bubbleScript");
    effect->setSpriteArray(g.isAmiga());
    vec3 at = object().position() + vec3{0, 1.0f / 12.0f, 0};
    if (onLadder()) {
        if (auto* renderer = bubble.getComponentInChildren<kw::spriteRenderer>(true))
            renderer->sortingOrder = 0;
    } else {
        // Off the ladder the bubble comes out a sixth of a cell toward the side faced; on a ladder
        // it stays centred.
        at.x += facingLeft() ? -1.0f / 6.0f : 1.0f / 6.0f;
    }
    bubble.setPosition(at);
}

// The last part of the control step.
void player::showIdleFrame() {
    const frameLayout& f = layout(*pField);
    // The ladder is tested before the running animation, so a climb begun in this control step
    // shows this resting frame until its first timed step.
    if (onLadder()) {
        showFrame(activePlayer ? f.climbLadder + 3 : f.ladderFreeze);
        return;
    }
    if (!activePlayer) {
        showFrame(f.frozen);
        return;
    }
    if (currentAnimation != animationTypes::idle) return;  // a step has just begun and shows its own frame
    // The loop of 0.5 s is shared out evenly: with four amiga frames each lasts 0.125 s, so at 0.3
    // s the count is 2.4 and frame 2 shows.
    animationTime += engine().time().deltaTime();
    if (frameTime::isPast(animationTime, animIdleTime)) animationTime -= animIdleTime;
    // At exactly the loop's end the count would reach the next run.
    showFrame(f.idle + std::min(whole(animationTime / animIdleTime * static_cast<float>(f.idleFrames)),
                                f.idleFrames - 1));
}

void player::animateWalk() {
    const frameLayout& f = layout(*pField);
    animationTime += engine().time().deltaTime();
    const float t = animationTime;
    if (frameTime::hasReached(t, walkingSpeed)) {
        finishWalk();
        return;
    }
    const float half = walkingSpeed / 2;
    // Worked out from the start position each time, so rounding does not add up over the step:
    // 0.07 s of 0.35 s is 0.2 of a cell. finishWalk sets the exact end.
    object().setPosition(animationStartPos + vec3{(walkingLeft ? -t : t) / walkingSpeed, 0, 0});
    // Climbing frames while on the ladder: the first half from one, the second half onto one.
    const bool onLadderFrames =
        goingToLadder ? (comingFromLadder || t > half) : (comingFromLadder && t < half);
    const int base = onLadderFrames ? f.climbLadder : f.walk;
    // One count serves both runs because walking and climbing have equally many frames in each
    // style. Halfway through an amiga step it is 4, giving frame 8 of the walk or 20 of the climb.
    showFrame(base + whole(t / walkingSpeed * static_cast<float>(f.walkFrames)));
}

void player::animateClimbLadder() {
    const frameLayout& f = layout(*pField);
    animationTime += engine().time().deltaTime();
    if (frameTime::hasReached(animationTime, climbingSpeed)) {
        finishClimb();
        return;
    }
    const float p = animationTime / climbingSpeed;
    float offset = p;
    // Only an upward climb can turn into an exit, and only from 0.82 of the way on. If the cell
    // above is still ladder, the climb simply runs to its end.
    if (climbingUp && p >= exitLadderYPos) {
        const int column = static_cast<int>(animationStartPos.x);
        // Rows count downward while y points up: a start at y -5 is row 5, and the cell being
        // climbed into is row 4.
        const int aboveStart = static_cast<int>(-animationStartPos.y) - 1;
        if (tileTypeAt(column, aboveStart) == tileTypes::blank) {
            // Into open space above: step off the ladder top.
            animationTime = 0;
            // animationStartPos and climbingUp stay as they are, since the exit and the
            // finishClimb after it still measure from the cell where the climb began.
            currentAnimation = animationTypes::exitingLadder;
            offset = exitLadderYPos;
        }
    }
    showFrame(f.climbLadder + whole(p * static_cast<float>(f.climbFrames)));
    object().setPosition(animationStartPos + vec3{0, climbingUp ? offset : -offset, 0});
}

void player::animateExitLadder() {
    const frameLayout& f = layout(*pField);
    animationTime += engine().time().deltaTime();
    if (frameTime::hasReached(animationTime, exitLadderAnimationSpeed)) {
        finishClimb();
        return;
    }
    const float c = static_cast<float>(f.exitLadderFrames) * animationTime / exitLadderAnimationSpeed;
    showFrame(f.exitLadder + whole(c));
    // Until then the character stays at the 0.82 where the climb left it. The amiga run reaches
    // its second frame at 0.2 s and rises to 0.95; the single c64 frame never gets to 1, so there
    // finishClimb makes the whole remaining lift.
    if (c >= 1) object().setPosition(animationStartPos + vec3{0, exitLadderYPos2, 0});
}

void player::animateEnterLadder() {
    const frameLayout& f = layout(*pField);
    animationTime += engine().time().deltaTime();
    if (!frameTime::hasReached(animationTime, exitLadderAnimationSpeed)) {
        // Plays the exit run backwards: on the amiga 0.1 s gives 1.5 and frame 15, 0.3 s gives 0.5
        // and frame 14.
        const float e =
            static_cast<float>(f.exitLadderFrames) * (1 - animationTime / exitLadderAnimationSpeed);
        showFrame(f.exitLadder + whole(e));
        // Mirrors the heights of the exit: 0.05 below the start during the upper frame, then 0.18,
        // which is 1 - 0.82.
        const float drop = e >= 1 ? 1 - exitLadderYPos2 : 0.18f;
        object().setPosition(animationStartPos - vec3{0, drop, 0});
        return;
    }
    // The climb down goes on from 0.18 of the way, counted from the cell the character came from.
    const vec3 enteredFrom = animationStartPos;
    // This call takes the already lowered position as the start and sets the time to zero, so both
    // must be put right after it. Otherwise the climb would end 0.18 too low.
    startClimbLadder(+1);
    animationStartPos = enteredFrom;
    // 0.18 of the 0.35 s climb, so the next frame goes on from the present height without a jump.
    animationTime = 0.063f;
}

void player::animatePushing() {
    const frameLayout& f = layout(*pField);
    animationTime += engine().time().deltaTime();
    if (frameTime::hasReached(animationTime, pushAnimationSpeed)) {
        finishPush();
        return;
    }
    // The kicking run has the same length as the pushing run in each style, so pushFrames fits
    // both. A kick given off the ladder shows the pushing frames.
    const int base = onLadder() ? f.kick : f.push;
    showFrame(base + whole(static_cast<float>(f.pushFrames) * animationTime / pushAnimationSpeed));
}

// Picks the frame here and leaves the fall itself to the base. The count changes eight times a
// second and wraps, so a fall of any length stays inside its run: at 0.7 s it is 5, which is the
// second of four amiga frames.
void player::animateFall() {
    const frameLayout& f = layout(*pField);
    if (activePlayer)
        showFrame(f.fall + whole(animationTime * 8) % f.fallFrames);
    else
        showFrame(f.frozen);
    mapObject::animateFall();
}

void player::animatePause() {
    animationTime += engine().time().deltaTime();
    if (!frameTime::isPast(animationTime, pauseTime)) return;
    // Called while the character is still in its pause, so the tutorial has been started before
    // controlPlayer can run again and take input.
    pField->controller().startTutorial();
    endAnimation();
}

}  // namespace kw
