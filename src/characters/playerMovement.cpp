// The movement rules of the active character: tile position, gravity test, the control step,
// sideways and ladder steps, pushes, kicks, digging, the end of each step and the level start.
#include <cmath>

#include "characters/player.h"
#include "pieces/backgroundScript.h"
#include "pieces/dirtScript.h"
#include "pieces/enemyScript.h"
#include "pieces/rockScript.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

// ---- Tile position and gravity ----

int player::getTileX() { return hasTempPosition() ? tempX() : mapObject::getTileX(); }

// The test is on the column alone: a temporary row is never asked for without its column.
int player::getTileY() { return hasTempPosition() ? tempY() : mapObject::getTileY(); }

tileTypes player::tileTypeAt(int x, int y) const {
    if (y < 0 || y >= pField->mapHeight || x < 0 || x >= pField->mapWidth) return tileTypes::wall;
    const fieldPiece* cell = pField->cellAt(x, y);
    return cell ? cell->tileType : tileTypes::blank;
}

bool player::isFreeCell(int x, int y) const {
    return tileTypeAt(x, y) == tileTypes::blank && !pField->tileContainsPlayer(x, y);
}

bool player::onLadder() { return tileTypeAt(getTileX(), getTileY()) == tileTypes::ladder; }

bool player::checkClimbDown() {
    return onLadder() || tileTypeAt(getTileX(), getTileY() + 1) == tileTypes::ladder;
}

bool player::doesFall() {
    if (ignoreLadder) {
        ignoreLadder = false;
        return true;
    }
    return !onLadder();
}

bool player::playerMovementBlocked() {
    if (!activePlayer || pField->rewinding) return true;
    const fieldController& controller = pField->controller();
    if (controller.levelWon() || controller.playHeld()) return true;
    return pField->animationsBlockPlayer();
}

// ---- The control step ----

void player::controlPlayer() {
    playField& g = *pField;
    const fieldController::heldDirections held = g.controller().directionsHeld();
    if (playerMovementBlocked()) {
        hadTap = false;
    } else {
        // Whatever changed since the last snapshot is recorded before the new move starts.
        if (autoWalkCount != 0 || held.any()) g.storeRewind(true);
        if (autoWalkCount == 0 && hadTap) {
            hadTap = false;
            resolveTap();  // may start a switch or an automatic walk, whose first step starts now
            if (star) {
                // The switch's flight blocks input from now on: a key held this frame must not
                // start a step beside it, or the switch would be recorded before the step.
                showIdleFrame();
                return;
            }
        }
        // Keys wait while an automatic walk or climb runs: a sideways step off the ladder would
        // leave the climb's count with no ladder to finish on, and the character busy for good.
        const bool left = autoWalkCount < 0 || (!isAutowalking() && held.left);
        const bool right = autoWalkCount > 0 || (!isAutowalking() && held.right);
        const bool up = autoClimbCount < 0 || held.up;
        const bool down = autoClimbCount > 0 || held.down;
        // The facing changes before the step is tried: pressing toward a wall turns the character.
        if (left) {
            faceLeft(true);
            moveSidewards(-1);
            if (autoWalkCount != 0) ++autoWalkCount;
        } else if (right) {
            faceLeft(false);
            moveSidewards(+1);
            if (autoWalkCount != 0) --autoWalkCount;
        } else if (up) {
            if (onLadder()) climbLadder(-1);
        } else if (down) {
            if (!checkClimbDown()) {
                autoClimbCount = 0;
            } else if (tileTypeAt(getTileX(), getTileY() + 1) != tileTypes::blank) {
                climbLadder(+1);
            } else {
                // Hanging on a ladder above empty space: let go.
                autoClimbCount = 0;
                ignoreLadder = true;
                g.checkColumnDrop(getTileX());
            }
        }
    }
    showIdleFrame();
}

void player::moveSidewards(float direction) {
    const int dx = static_cast<int>(direction);
    const int column = mapObject::getTileX();
    const int row = mapObject::getTileY();
    const int target = column + dx;
    const tileTypes type = tileTypeAt(target, row);
    // Only read for kinds that lie inside the play field.
    fieldPiece* cell = type == tileTypes::wall ? nullptr : pField->cellAt(target, row);
    comingFromLadder = onLadder();
    goingToLadder = type == tileTypes::ladder;

    switch (type) {
        case tileTypes::blank:
        case tileTypes::ladder:
            if (!pField->tileContainsPlayer(target, row)) doPlayerMove({direction, 0, 0});
            break;
        case tileTypes::monster:
        case tileTypes::ghost: {
            auto* enemy = dynamic_cast<enemyScript*>(cell);
            if (!enemy) break;
            enemy->kill(direction);
            startPush({direction, 0}, enemy);
            pushX = target;
            pushY = row;
            break;
        }
        case tileTypes::rock: {
            rockDest = target + dx;
            auto* rock = dynamic_cast<rockScript*>(cell);
            if (rock && isFreeCell(rockDest, row)) {
                rock->startSlide(target, rockDest);
                startPush({0, 0}, nullptr);
            }
            autoWalkCount = 0;
            break;
        }
        case tileTypes::dirt: {
            doPlayerMove({direction, 0, 0});
            cell->object().setActive(false);
            pField->setCell(target, row, pField->dummyBG);
            if (auto* dirt = dynamic_cast<dirtScript*>(cell)) dirt->doParticles(direction);
            pField->controller().playFX(sfxNum::dig);
            pField->redrawDirt();
            break;
        }
        default:  // a wall
            break;
    }
}

void player::climbLadder(float direction) {
    const int column = mapObject::getTileX();
    const int targetRow = static_cast<int>(direction) + mapObject::getTileY();
    const tileTypes target = tileTypeAt(column, targetRow);
    if (targetRow >= 0 && (target == tileTypes::blank || target == tileTypes::ladder) &&
        !pField->tileContainsPlayer(column, targetRow)) {
        doPlayerMove({0, direction, 0});
        playWalkFX();
    } else {
        autoClimbCount = 0;
    }
}

void player::startPush(vec2 direction, mapObject* item) {
    animationTime = 0;
    currentAnimation = animationTypes::pushing;
    pushDir = direction;
    pushItem = item;
}

void player::doPlayerMove(vec3 direction) {
    const int dx = static_cast<int>(direction.x);
    if (dx != 0) {
        const int column = mapObject::getTileX();
        startWalk(column, column + dx);
    } else if (onLadder()) {
        startClimbLadder(direction.y);
    } else {
        // Stepping down onto a ladder from the cell above it; the climb proper, which joins the
        // animating list, begins when this short step is over.
        currentAnimation = animationTypes::enteringLadder;
        animationStartPos = object().position();
        animationTime = 0;
        object().setPosition(animationStartPos - vec3{0, 0.18f, 0});
    }
}

void player::startWalk(int from, int to) {
    fromCol = from;
    toCol = to;
    animationTime = 0;
    walkingLeft = to < from;
    animationStartPos = object().position();
    currentAnimation = animationTypes::sliding;
    playWalkFX();
    pField->addAnimating(*this);
}

void player::startClimbLadder(float yDest) {
    animationTime = 0;
    climbingUp = yDest < 0;
    animationStartPos = object().position();
    currentAnimation = animationTypes::climbing_ladder;
    pField->addAnimating(*this);
}

// ---- The end of each step ----

void player::finishWalk() {
    object().setPosition(animationStartPos + vec3{walkingLeft ? -1.0f : 1.0f, 0, 0});
    endAnimation();
    // The column entered first (the character may fall), then the one left.
    pField->checkColumnDrop(toCol);
    pField->checkColumnDrop(fromCol);
}

void player::finishClimb() {
    object().setPosition(animationStartPos + vec3{0, climbingUp ? 1.0f : -1.0f, 0});
    endAnimation();
    if (autoClimbCount > 0) --autoClimbCount;
    if (autoClimbCount < 0) ++autoClimbCount;
    pField->checkColumnDrop(getTileX());
    if (currentAnimation != animationTypes::idle) autoClimbCount = 0;  // it started to fall
}

void player::finishPush() {
    if (!pushItem) {  // a rock push
        endAnimation();
        return;
    }
    // After a kick the character walks into the enemy's cell, which is empty from now on.
    doPlayerMove({pushDir.x, pushDir.y, 0});
    pushItem = nullptr;
    pField->setCell(pushX, pushY, pField->dummyBG);
}

// ---- Level start ----

void player::modify(int x, int y) {
    mapObject::modify(x, y);
    const bool leftOpen = tileTypeAt(x - 1, y) == tileTypes::blank;
    const bool rightOpen = tileTypeAt(x + 1, y) == tileTypes::blank;
    if (leftOpen != rightOpen)
        faceLeft(leftOpen);
    else
        faceLeft(x > pField->levelStartTileX + 5);  // a character in the right half faces the middle
    // Seen from the star's arrival on, before its first frame step picks a frame.
    showIdleFrame();
    bubbleCounter = bubbleTime;
    startStar(object().position(), true);
}

}  // namespace kw
