// The hint button: asks the move model what to do from the settled position and counts the hint.
#include "characters/player.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "levelplay/modelPosition.h"
#include "model/hintSearch.h"
#include "model/parTable.h"
#include "platform/storage/settingsStore.h"

namespace kw {

void game::giveHint() {
    player* p = getActivePlayer(true);
    if (gameState != gameStates::running || levelComplete || rewinding || animationsBlockPlayer() || !p ||
        p->currentAnimation != mapObject::animationTypes::idle || p->isAutowalking())
        return;
    recordPending();  // the move that just ended belongs to the history the hint looks back over
    levels::board now;
    if (!modelBoardOf(*this, now).empty()) {
        lastHint = "unknown";
        return;
    }
    const levels::hint h = levels::findHint(now, boardOfLevelBytes(hintStart), levels::knownSolution(levelNumber), rewindPositions(*this));
    lastHint = h.what == levels::hint::kind::none ? "unknown" : levels::hintText(h);
    settingsStore& store = storeOf(engine());
    const std::string key = gameDefines::levelHintsKey(levelNumber);
    store.setInt(key, store.getInt(key) + 1);
    store.save();
}

}  // namespace kw
