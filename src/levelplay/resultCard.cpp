// The result card: once the wipe has closed over a won level, the moves, par and best.
#include "effects/wipeScript.h"
#include "levelplay/customLevel.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "model/parTable.h"
#include "platform/core/sceneObject.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/textLabel.h"

namespace kw {

namespace {

// The wipe's mask covers the screen from about this scale on.
constexpr float closedWipeSize = 7.0f;

void setLine(sceneObject& card, const char* name, const std::string& text) {
    if (sceneObject* child = card.findChild(name))
        if (auto* label = child->getComponent<textLabel>()) label->setText(text);
}

}  // namespace

// The winning move's last changes may still wait for pieces that are moving to come to rest,
// and are then not yet in the history.
int game::winningMoves() { return field().moveCount + (field().historyHoldsField() ? 0 : 1); }

void game::updateResultCard() {
    if (!resultCard || resultCard->activeSelf()) return;
    if (pWipe_ && pWipe_->wipeSize < closedWipeSize) return;
    const int moves = winningMoves();
    setLine(*resultCard, "title", "LEVEL COMPLETE");
    setLine(*resultCard, "moves", "MOVES " + std::to_string(moves));
    if (const customLevel* custom = activeCustomLevel(engine())) {
        // No best is kept for it, and only a proven level has a par.
        setLine(*resultCard, "par", custom->par > 0 ? "PAR " + std::to_string(custom->par) : "");
        setLine(*resultCard, "best", "");
    } else {
        const int stored = storeOf(engine()).getInt(gameDefines::levelMovesKey(levelNumber));
        const int best = stored > 0 && stored < moves ? stored : moves;
        setLine(*resultCard, "par", "PAR " + std::to_string(levels::parOf(levelNumber)));
        setLine(*resultCard, "best", "BEST " + std::to_string(best));
    }
    resultCard->setActive(true);
}

void game::hideResultCard() {
    if (resultCard) resultCard->setActive(false);
}

}  // namespace kw
