// The rewind history: a ring of records, filled by comparing the grid with its last recorded
// copy, emptied a step at a time.
#include "playfield/playField.h"

namespace kw {

namespace {

int previousSlot(int slot) { return (slot + playField::rewindBufferSize - 1) % playField::rewindBufferSize; }

}  // namespace

void playField::initRewind() {
    rewindAvailable = false;
    moveCount = 0;
    rewindBuffer[0] = rewindStop;
    rewindIndex = 1;
    // A region that holds the level area; the border cells outside it are never compared.
    for (int y = 0; y < mapHeight - 1; ++y)
        for (int x = 1; x < mapWidth - 1; ++x) rewindLevel[y][x] = currentLevel_[y][x];
}

void playField::storeRewind(bool forced) {
    if (rewindLevel.empty()) return;
    if (!forced && animationsBlockPlayer()) return;

    // A player record holds where the character was, not where it went; a falling one is
    // recorded once it has landed.
    for (fieldCharacter* character : playerList) {
        fieldPiece& body = character->piece();
        if (body.currentAnimation == fieldPiece::animationTypes::falling) continue;
        const int x = body.getTileX();
        const int y = body.getTileY();
        if (x == character->rewindX && y == character->rewindY) continue;
        addrewindData(character->rewindX, character->rewindY, &body, firstrewindData);
        firstrewindData = false;
        character->rewindX = x;
        character->rewindY = y;
    }

    for (int y = levelStartTileY; y < levelEndTileY; ++y) {
        for (int x = levelStartTileX; x < levelEndTileX; ++x) {
            fieldPiece* now = currentLevel_[y][x];
            fieldPiece*& recorded = rewindLevel[y][x];
            if (now == recorded) continue;
            addrewindData(x, y, recorded, firstrewindData);
            firstrewindData = false;
            recorded = now;
        }
    }
}

void playField::addrewindData(int x, int y, fieldPiece* pObj, bool firstItem) {
    rewindBuffer[rewindIndex] = rewindData{x, y, pObj, firstItem};
    if (firstItem) ++moveCount;
    rewindIndex = (rewindIndex + 1) % rewindBufferSize;
    // A full ring loses its oldest record here; the step that owned it is then no longer whole,
    // and the walk back in doRewind stops at this stop record before reaching it.
    rewindBuffer[rewindIndex] = rewindStop;
    rewindAvailable = true;
}

void playField::doRewind() {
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
        controller().resetRewind();
        rewindAvailable = false;
        return;
    }
    for (int slot = start; slot != rewindIndex; slot = (slot + 1) % rewindBufferSize) {
        const rewindData& record = rewindBuffer[slot];
        if (record.pObject) record.pObject->rewind(record);
        if (auto* character = dynamic_cast<fieldCharacter*>(record.pObject)) {
            character->savePosition();
        } else {
            currentLevel_[record.yPos][record.xPos] = record.pObject;
            rewindLevel[record.yPos][record.xPos] = record.pObject;
        }
    }
    rewindIndex = start;
    --moveCount;
    redrawDirt();
}

bool playField::historyHoldsField() const {
    for (int y = levelStartTileY; y < levelEndTileY; ++y)
        for (int x = levelStartTileX; x < levelEndTileX; ++x)
            if (currentLevel_[y][x] != rewindLevel[y][x]) return false;
    for (fieldCharacter* character : playerList)
        if (character->piece().getTileX() != character->rewindX ||
            character->piece().getTileY() != character->rewindY)
            return false;
    return true;
}

void playField::recordPending() {
    firstrewindData = true;
    storeRewind(false);
}

}  // namespace kw
