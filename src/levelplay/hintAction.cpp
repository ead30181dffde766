// The hint button: asks the move model what to do from the settled position and counts the hint.
#include "characters/player.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "model/hintSearch.h"
#include "model/parTable.h"
#include "platform/core/sceneObject.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/textLabel.h"
#include "playfield/modelPosition.h"

namespace kw {

namespace {

void setLine(sceneObject* holder, const char* name, const std::string& text) {
    sceneObject* child = holder ? holder->findChild(name) : nullptr;
    if (auto* label = child ? child->getComponent<textLabel>() : nullptr) label->setText(text);
}

std::string stepsText(int steps) { return std::to_string(steps) + (steps == 1 ? " STEP" : " STEPS"); }

// A move is marked on the cell it leads into, a switch on the sister to switch to; a rewind is
// said in words.
void showHint(game& g, const levels::hint& h) {
    g.clearHint();
    g.hintShownAt = g.field().moveCount;
    if (h.what == levels::hint::kind::move) {
        player* p = g.getActivePlayer(h.next != levels::move::swap);
        if (!p) return;
        int x = p->getTileX(), y = p->getTileY();
        if (h.next == levels::move::left) --x;
        if (h.next == levels::move::right) ++x;
        if (h.next == levels::move::up) --y;
        if (h.next == levels::move::down) ++y;
        g.addAvailableTile(x, y);
        g.hintMarkers.push_back(g.availableTiles.back());
        g.availableTiles.pop_back();
        return;
    }
    if (!g.hintLine) return;
    if (h.what == levels::hint::kind::noWayOut) {
        setLine(g.hintLine, "line1", "NO WAY OUT - REWIND");
        setLine(g.hintLine, "line2", h.rewindSteps > 0 ? stepsText(h.rewindSteps) : "");
    } else if (h.what == levels::hint::kind::rewind) {
        setLine(g.hintLine, "line1", "REWIND " + stepsText(h.rewindSteps));
        setLine(g.hintLine, "line2", "");
    } else {
        return;
    }
    g.hintLine->setActive(true);
}

}  // namespace

void game::clearHint() {
    for (auto& marker : hintMarkers)
        if (marker) marker->destroy();
    hintMarkers.clear();
    if (hintLine) hintLine->setActive(false);
    hintShownAt = -1;
}

void game::clearStaleHint() {
    if (hintShownAt >= 0 && (hintShownAt != field().moveCount || field().rewinding || levelComplete))
        clearHint();
}

void game::giveHint() {
    player* p = getActivePlayer(true);
    if (gameState != gameStates::running || levelComplete || field().rewinding ||
        field().animationsBlockPlayer() || !p || p->currentAnimation != mapObject::animationTypes::idle ||
        p->isAutowalking())
        return;
    field().recordPending();  // the move that just ended belongs to the history the hint looks back over
    levels::board now;
    if (!modelBoardOf(field(), now).empty()) {
        lastHint = "unknown";
        return;
    }
    const levels::hint h = levels::findHint(now, boardOfLevelBytes(hintStart),
                                            levels::knownSolution(levelNumber), rewindPositions(field()));
    lastHint = h.what == levels::hint::kind::none ? "unknown" : levels::hintText(h);
    showHint(*this, h);
    settingsStore& store = storeOf(engine());
    const std::string key = gameDefines::levelHintsKey(levelNumber);
    store.setInt(key, store.getInt(key) + 1);
    ++hintsThisAttempt;
    store.save();
}

}  // namespace kw
