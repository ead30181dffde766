// The rewind history: a ring of 1024 records, filled by comparing the level with its last
// recorded copy, emptied a step at a time; and the grey look while rewinding runs.
#include <algorithm>
#include <vector>

#include "characters/player.h"
#include "levelplay/game.h"
#include "levelplay/modelPosition.h"
#include "pieces/mapObject.h"
#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

namespace {

int previousSlot(int slot) { return (slot + game::rewindBufferSize - 1) % game::rewindBufferSize; }

}  // namespace

void game::initRewind() {
    rewindAvailable = false;
    moveCount = 0;
    lastHint = "none";
    hintsThisAttempt = 0;
    hintStart = modelLevelBytes(*this);
    rewindCounter = rewindSpeed = startRewindSpeed;
    rewindBuffer[0] = rewindStop;
    rewindIndex = 1;
    // A region that holds the level area; the border cells outside it are never compared.
    for (int y = 0; y < mapHeight - 1; ++y)
        for (int x = 1; x < mapWidth - 1; ++x) rewindLevel[y][x] = currentLevel[y][x];
}

void game::storeRewind(bool forced) {
    if (rewindLevel.empty()) return;
    if (!forced && animationsBlockPlayer()) return;

    // A player record holds where the character was, not where it went; a falling one is
    // recorded once it has landed.
    for (player* character : playerList) {
        if (character->currentAnimation == mapObject::animationTypes::falling) continue;
        const int x = character->getTileX();
        const int y = character->getTileY();
        if (x == character->rewindX && y == character->rewindY) continue;
        addrewindData(character->rewindX, character->rewindY, character, firstrewindData);
        firstrewindData = false;
        character->rewindX = x;
        character->rewindY = y;
    }

    for (int y = levelStartTileY; y < levelEndTileY; ++y) {
        for (int x = levelStartTileX; x < levelEndTileX; ++x) {
            mapObject* now = currentLevel[y][x];
            mapObject*& recorded = rewindLevel[y][x];
            if (now == recorded) continue;
            addrewindData(x, y, recorded, firstrewindData);
            firstrewindData = false;
            recorded = now;
        }
    }
}

void game::addrewindData(int x, int y, mapObject* pObj, bool firstItem) {
    rewindBuffer[rewindIndex] = rewindData{x, y, pObj, firstItem};
    if (firstItem) ++moveCount;
    rewindIndex = (rewindIndex + 1) % rewindBufferSize;
    // A full ring loses its oldest record here; the step that owned it is then no longer whole,
    // and the walk back in doRewind stops at this stop record before reaching it.
    rewindBuffer[rewindIndex] = rewindStop;
    rewindAvailable = true;
}

void game::doRewind() {
    // The stop record at rewindIndex has firstObject set, so the walk ends within one lap.
    int start = previousSlot(rewindIndex);
    while (!rewindBuffer[start].firstObject) start = previousSlot(start);
    const rewindData& first = rewindBuffer[start];

    if (first.yPos == -1) {  // a switch of characters, undone without a star
        swapPlayer(true);
        rewindIndex = start;
        --moveCount;
        return;
    }
    if (first.xPos == -1) {  // the stop record: the history is used up
        resetRewind();
        rewindAvailable = false;
        return;
    }
    for (int slot = start; slot != rewindIndex; slot = (slot + 1) % rewindBufferSize) {
        const rewindData& record = rewindBuffer[slot];
        if (record.pObject) record.pObject->rewind(record);
        if (auto* character = dynamic_cast<player*>(record.pObject)) {
            character->savePosition();
        } else {
            currentLevel[record.yPos][record.xPos] = record.pObject;
            rewindLevel[record.yPos][record.xPos] = record.pObject;
        }
    }
    rewindIndex = start;
    --moveCount;
    redrawDirt();
}

bool game::historyHoldsField() {
    for (int y = levelStartTileY; y < levelEndTileY; ++y)
        for (int x = levelStartTileX; x < levelEndTileX; ++x)
            if (currentLevel[y][x] != rewindLevel[y][x]) return false;
    for (player* character : playerList)
        if (character->getTileX() != character->rewindX || character->getTileY() != character->rewindY) return false;
    return true;
}

void game::recordPending() {
    firstrewindData = true;
    storeRewind(false);
}

game::rewindStart game::beginRewind(bool singleStep) {
    player* p = getActivePlayer(true);
    if (levelComplete || animationsBlockPlayer() || !p ||
        p->currentAnimation != mapObject::animationTypes::idle || p->isAutowalking())
        return rewindStart::blocked;
    // On the frame after a move's last animation ends nothing blocks input, but the frame loop
    // records the move only later in that frame: taken back without this, the step before it
    // would go while the move's own changes stayed.
    recordPending();
    if (!rewindAvailable) return rewindStart::noHistory;
    if (singleStep)
        doRewind();
    else
        startRewinding();
    return rewindStart::begun;
}

void game::startRewinding() {
    rewinding = true;
    if (rewindEffect) rewindEffect->setActive(true);
    switchGrayscale();
}

void game::rewindHeld() {
    // The counter keeps what it gathered past each interval, so the pace does not follow the
    // frame rate.
    rewindCounter += engine().time().deltaTime();
    if (!frameTime::isPast(rewindCounter, rewindSpeed)) return;
    rewindCounter -= rewindSpeed;
    rewindSpeed = std::max(rewindSpeed - rewindAcceleration, maxRewindSpeed);
    doRewind();
}

void game::resetRewind() {
    if (rewindEffect) rewindEffect->setActive(false);
    rewinding = false;
    rewindCounter = rewindSpeed = startRewindSpeed;
    switchGrayscale();
}

void game::switchGrayscale() {
    if (!gameCanvas) return;
    std::vector<mapObject*> pieces;
    gameCanvas->getComponentsInChildren(pieces, true);
    for (mapObject* piece : pieces)
        if (piece->pGame) piece->setBlackAndWhite();
}

}  // namespace kw
