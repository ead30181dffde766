#include <algorithm>

#include "characters/player.h"
#include "levelplay/game.h"
#include "pieces/mapObject.h"

namespace kw {

void game::checkColumnDrop(int column) {
    auto isEmpty = [&](int row) {
        const mapObject* cell = currentLevel[row][column];
        return cell && cell->tileType == tileTypes::blank && !tileContainsPlayer(column, row);
    };
    float delay = 0;
    for (int row = mapHeight - 1; row >= 0; --row) {
        player* character = tileContainsPlayer(column, row);
        mapObject* occupant = character ? character : currentLevel[row][column];
        if (!occupant || !occupant->doesFall()) continue;
        int drop = 0;
        // The bottom row is border wall, so the scan always stops inside the field.
        while (row + drop + 1 < mapHeight && isEmpty(row + drop + 1)) ++drop;
        if (drop == 0) continue;
        const int destination = row + drop;
        if (character)
            character->setTempPosition(column, destination);
        else
            std::swap(currentLevel[row][column], currentLevel[destination][column]);
        occupant->startFallAnimation(static_cast<float>(destination), delay);
        delay += 0.05f;
    }
    for (player* character : playerList) character->clearTempPosition();
}

player* game::tileContainsPlayer(int x, int y) const {
    for (player* character : playerList)
        if (character->getTileX() == x && character->getTileY() == y) return character;
    return nullptr;
}

bool game::animationsBlockPlayer() const {
    return std::any_of(animatingObjects.begin(), animatingObjects.end(), [](const ref<mapObject>& piece) {
        return piece && piece->currentAnimation != mapObject::animationTypes::dying;
    });
}

player* game::getActivePlayer(bool activeOrNot) const {
    if (playerList.empty()) return nullptr;
    if (playerList[0]->activePlayer == activeOrNot) return playerList[0];
    return playerList.size() > 1 ? playerList[1] : nullptr;
}

void game::swapPlayer(bool isRewind) {
    if (playerList.size() != 2) return;
    for (player* character : playerList) character->activePlayer = !character->activePlayer;
    if (isRewind) return;
    // Two switches with no recorded change between them cancel out.
    const int newest = (rewindIndex + rewindBufferSize - 1) % rewindBufferSize;
    if (rewindBuffer[newest].yPos < 0) {
        rewindBuffer[newest] = rewindStop;
        rewindIndex = newest;
        --moveCount;
    } else {
        addrewindData(0, -1, nullptr, true);
    }
}

void game::removeAnimating(mapObject* piece) {
    auto it = std::find_if(animatingObjects.begin(), animatingObjects.end(),
                           [piece](const ref<mapObject>& entry) { return entry.get() == piece; });
    if (it != animatingObjects.end()) animatingObjects.erase(it);
}

}  // namespace kw
