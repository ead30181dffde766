// The rewind as the player meets it: the way in, the pace of a held rewind and the grey look. The
// history itself is the play field's.
#include <algorithm>
#include <vector>

#include "characters/player.h"
#include "levelplay/game.h"
#include "pieces/mapObject.h"
#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "playfield/modelPosition.h"

namespace kw {

void game::initRewind() {
    lastHint_ = "none";
    hintsThisAttempt = 0;
    hintStart = modelLevelBytes(field());
    rewindCounter = rewindSpeed = startRewindSpeed;
    field().initRewind();
}

game::rewindStart game::beginRewind(bool singleStep) {
    player* p = getActivePlayer(true);
    playField& f = field();
    if (levelComplete_ || f.animationsBlockPlayer() || !p ||
        p->currentAnimation != mapObject::animationTypes::idle || p->isAutowalking())
        return rewindStart::blocked;
    // On the frame after a move's last animation ends nothing blocks input, but the frame loop
    // records the move only later in that frame: taken back without this, the step before it
    // would go while the move's own changes stayed.
    f.recordPending();
    if (!f.rewindAvailable) return rewindStart::noHistory;
    if (singleStep)
        f.doRewind();
    else
        startRewinding();
    return rewindStart::begun;
}

void game::startRewinding() {
    field().rewinding = true;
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
    field().doRewind();
}

void game::resetRewind() {
    if (rewindEffect) rewindEffect->setActive(false);
    field().rewinding = false;
    rewindCounter = rewindSpeed = startRewindSpeed;
    switchGrayscale();
}

void game::switchGrayscale() {
    if (!gameCanvas) return;
    std::vector<mapObject*> pieces;
    gameCanvas->getComponentsInChildren(pieces, true);
    for (mapObject* piece : pieces)
        if (piece->pField) piece->setBlackAndWhite();
}

}  // namespace kw
