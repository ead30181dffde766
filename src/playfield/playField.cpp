/*
 * Keeps the level's grid and characters: sizes and clears them, lets pieces fall, switches the
 * active character and finds the field for other components. The grid has no rows until shape has
 * run, and the accessors do not check their indices. Characters stand beside the grid rather than
 * in it, so code that asks whether a cell is free looks at both. A switch of characters also
 * writes to the rewind ring, which doRewind later reads back.
 */
#include "playfield/playField.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

playField::playField() {
    animatingObjects.reserve(100);
    playerList.reserve(2);
    rewindBuffer.resize(rewindBufferSize);
}

// The end columns and rows are exclusive: startX 1 gives level columns 1 to 11 and levelEndTileX
// 12. Both grids start as null, so cells must be set before play and initRewind run after that.
void playField::shape(int width, int startX) {
    mapWidth = width;
    levelStartTileX = startX;
    currentLevel_.assign(mapHeight, std::vector<fieldPiece*>(mapWidth, nullptr));
    rewindLevel.assign(mapHeight, std::vector<fieldPiece*>(mapWidth, nullptr));
    layoutRandomElements.assign(mapHeight, std::vector<int>(mapWidth, 0));
    levelEndTileX = levelStartTileX + levelWidth;
    levelEndTileY = levelStartTileY + levelHeight;
}

void playField::clear() {
    playerList.clear();
    for (auto& row : currentLevel_) std::fill(row.begin(), row.end(), nullptr);
    for (auto& row : rewindLevel) std::fill(row.begin(), row.end(), nullptr);
    // The records hold plain pointers to pieces about to be destroyed. Positions and rewindIndex
    // stay as they are until initRewind restarts the ring.
    for (rewindData& entry : rewindBuffer) entry.pObject = nullptr;
}

// Works from the bottom up, so a lower piece has already moved when the one above it looks for
// room. With fallers in rows 2 and 3, blanks in 4 and 5 and a wall in 6, row 3 drops to 5 with
// delay 0, then row 2 to 4 with delay 0.05.
void playField::checkColumnDrop(int column) {
    auto isEmpty = [&](int row) {
        const fieldPiece* cell = currentLevel_[row][column];
        // A null cell does not count as empty, so nothing falls into it.
        return cell && cell->tileType == tileTypes::blank && !tileContainsPlayer(column, row);
    };
    float delay = 0;
    for (int row = mapHeight - 1; row >= 0; --row) {
        fieldCharacter* character = tileContainsPlayer(column, row);
        fieldPiece* occupant = character ? &character->piece() : currentLevel_[row][column];
        if (!occupant || !occupant->doesFall()) continue;
        int drop = 0;
        // The bottom row is border wall, so the scan always stops inside the field.
        while (row + drop + 1 < mapHeight && isEmpty(row + drop + 1)) ++drop;
        if (drop == 0) continue;
        const int destination = row + drop;
        // A character has no cell to swap, so it holds a temporary position until the scan ends. A
        // piece trades places with the blank, which leaves a blank above for the next faller.
        if (character)
            character->setTempPosition(column, destination);
        else
            std::swap(currentLevel_[row][column], currentLevel_[destination][column]);
        occupant->startFallAnimation(static_cast<float>(destination), delay);
        delay += 0.05f;
    }
    for (fieldCharacter* character : playerList) character->clearTempPosition();
}

fieldCharacter* playField::tileContainsPlayer(int x, int y) const {
    for (fieldCharacter* character : playerList)
        if (character->piece().getTileX() == x && character->piece().getTileY() == y) return character;
    return nullptr;
}

// An entry blocks even when its piece is idle, so whoever adds a piece must also remove it. Dying
// pieces and destroyed ones do not hold up the turn.
bool playField::animationsBlockPlayer() const {
    return std::any_of(animatingObjects.begin(), animatingObjects.end(), [](const ref<fieldPiece>& piece) {
        return piece && piece->currentAnimation != fieldPiece::animationTypes::dying;
    });
}

fieldCharacter* playField::getActivePlayer(bool activeOrNot) const {
    if (playerList.empty()) return nullptr;
    if (playerList[0]->activePlayer == activeOrNot) return playerList[0];
    // The second character is returned without a look at its flag: this relies on exactly one of
    // the two being active, which swapPlayer keeps by flipping both.
    return playerList.size() > 1 ? playerList[1] : nullptr;
}

void playField::swapPlayer(bool isRewind) {
    if (playerList.size() != 2) return;
    for (fieldCharacter* character : playerList) character->activePlayer = !character->activePlayer;
    // doRewind moves rewindIndex and lowers moveCount itself, so a rewound switch must leave no
    // record.
    if (isRewind) return;
    // Two switches with no recorded change between them cancel out.
    const int newest = (rewindIndex + rewindBufferSize - 1) % rewindBufferSize;
    // Only a switch record has a negative yPos; the stop record has yPos 0 and is not mistaken for
    // one. If the switch sits in slot 7, slot 7 becomes the stop record, rewindIndex goes from 8
    // to 7 and its move is taken off again.
    if (rewindBuffer[newest].yPos < 0) {
        rewindBuffer[newest] = rewindStop;
        rewindIndex = newest;
        --moveCount;
    } else {
        // xPos is 0 because -1 there would mark the stop record.
        addrewindData(0, -1, nullptr, true);
    }
}

// addAnimating does not look for duplicates, so a piece added twice must be removed twice.
void playField::removeAnimating(fieldPiece* piece) {
    auto it = std::find_if(animatingObjects.begin(), animatingObjects.end(),
                           [piece](const ref<fieldPiece>& entry) { return entry.get() == piece; });
    if (it != animatingObjects.end()) animatingObjects.erase(it);
}

// Each picture depends on the neighbouring cells, so call this after the whole grid is in place,
// as doRewind does.
void playField::redrawDirt() {
    for (int y = levelStartTileY; y < levelStartTileY + levelHeight; ++y)
        for (int x = levelStartTileX; x < levelStartTileX + levelWidth; ++x)
            if (fieldPiece* piece = currentLevel_[y][x]; piece && piece->tileType == tileTypes::dirt)
                piece->modify(x, y);
}

fieldController& playField::controller() const {
    // Looked up on first use and kept; a failed lookup is not kept, so the next call tries again.
    if (!controller_) controller_ = object().getComponent<fieldController>();
    if (!controller_)
        throw std::logic_error("playField: no level controller beside the play field on its object");
    return *controller_;
}

playField& findPlayField(const component& self, const sceneObject* holder) {
    // A holder with no field beneath it falls through to the named object.
    if (holder)
        if (playField* f = holder->getComponentInChildren<playField>(true)) return *f;
    const sceneObject* named = self.engine().find("game");
    playField* f = named ? named->getComponent<playField>() : nullptr;
    if (!f) throw std::logic_error("no active scene object \"game\" with a playField");
    return *f;
}

}  // namespace kw
