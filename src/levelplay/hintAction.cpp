// The hint button: asks the move model what to do from the settled position and counts the hint.
#include "characters/player.h"
#include "levelplay/customLevel.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "model/hintSearch.h"
#include "model/parTable.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"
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

// Where the hint's arrow points from the sister it stands on, and its sprite index (right, left,
// up, down).
struct arrowPlace {
    int sprite;
    vec2 offset;  // from the sister, in cells
};

arrowPlace arrowFor(levels::move m, bool onTopRow) {
    switch (m) {
        case levels::move::left:
            return {1, {-0.55f, 0}};
        case levels::move::right:
            return {0, {0.55f, 0}};
        case levels::move::up:
            return {2, {0, 0.55f}};
        case levels::move::down:
            return {3, {0, -0.55f}};
        default:
            // A switch: pointing down at the sister to switch to, or up from below her where the
            // screen's top edge would cut it off.
            return onTopRow ? arrowPlace{2, {0, -0.8f}} : arrowPlace{3, {0, 0.8f}};
    }
}

// Before the arrows, a hinted move marked the cell it leads into; scenes without the art still do.
sceneObject& markCell(game& g, player& p, levels::move m) {
    int x = p.getTileX(), y = p.getTileY();
    if (m == levels::move::left) --x;
    if (m == levels::move::right) ++x;
    if (m == levels::move::up) --y;
    if (m == levels::move::down) ++y;
    return g.placeCellMarker(x, y);
}

sceneObject& showArrow(game& g, player& p, levels::move m) {
    const arrowPlace place = arrowFor(m, p.getTileY() == 0);
    const sprite* image = (g.isAmiga() ? g.hintArrowsAmiga : g.hintArrowsC64)[std::size_t(place.sprite)];
    if (!image || !g.touchRendererTemplate) return markCell(g, p, m);
    sceneObject& arrow = g.engine().instantiate(g.touchRendererTemplate, g.gameCanvas);
    const vec3 at = p.object().position();
    arrow.setPosition({at.x + place.offset.x, at.y + place.offset.y, 0});
    if (auto* renderer = arrow.getComponent<spriteRenderer>()) {
        renderer->image = image;
        renderer->tint = white;
        renderer->setEnabled(true);
    }
    return arrow;
}

// A move is shown by an arrow on the active sister, a switch by one over the sister to switch to;
// a rewind is said in words. Gives the arrow or marker shown, if any.
sceneObject* showHint(game& g, const levels::hint& h) {
    if (h.what == levels::hint::kind::move) {
        player* p = g.getActivePlayer(h.next != levels::move::swap);
        return p ? &showArrow(g, *p, h.next) : nullptr;
    }
    if (!g.hintLine) return nullptr;
    // One line: the row it has to itself is one line high.
    if (h.what == levels::hint::kind::noWayOut) {
        std::string text = "NO WAY OUT - REWIND";
        if (h.rewindSteps > 0) text.append(" ").append(stepsText(h.rewindSteps));
        setLine(g.hintLine, "line1", text);
    } else if (h.what == levels::hint::kind::rewind) {
        setLine(g.hintLine, "line1", "REWIND " + stepsText(h.rewindSteps));
    } else {
        return nullptr;
    }
    g.hintLine->setActive(true);
    return nullptr;
}

}  // namespace

void game::clearHint() {
    for (auto& marker : hintMarkers_)
        if (marker) marker->destroy();
    hintMarkers_.clear();
    if (hintLine) hintLine->setActive(false);
    hintShownAt_ = -1;
}

void game::clearStaleHint() {
    if (hintShownAt_ >= 0 && (hintShownAt_ != field().moveCount || field().rewinding || levelComplete_))
        clearHint();
}

void game::giveHint() {
    player* p = getActivePlayer(true);
    // Also from the pause menu's hint icon: the menu opens only on a settled field.
    const bool fromMenu =
        gameState == gameStates::pauseMenu && pauseState == pauseStates::menu && !optionsOverPause;
    const bool tutorialUp = tutorialPanel && tutorialPanel->activeInHierarchy();
    if ((gameState != gameStates::running && !fromMenu) || tutorialUp || levelComplete_ ||
        field().rewinding || field().animationsBlockPlayer() || !p ||
        p->currentAnimation != mapObject::animationTypes::idle || p->isAutowalking())
        return;
    field().recordPending();  // the move that just ended belongs to the history the hint looks back over
    levels::board now;
    if (!modelBoardOf(field(), now).empty()) {
        lastHint_ = "unknown";
        return;
    }
    const levels::hint h = levels::findHint(now, boardOfLevelBytes(hintStart),
                                            levels::knownSolution(levelNumber), rewindPositions(field()));
    lastHint_ = h.what == levels::hint::kind::none ? "unknown" : levels::hintText(h);
    clearHint();
    hintShownAt_ = field().moveCount;
    if (sceneObject* marker = showHint(*this, h)) hintMarkers_.emplace_back(marker);
    ++hintsThisAttempt;
    if (activeCustomLevel(engine())) return;  // no hint count is kept for a custom level
    settingsStore& store = storeOf(engine());
    const std::string key = gameDefines::levelHintsKey(levelNumber);
    store.setInt(key, store.getInt(key) + 1);
    store.save();
}

}  // namespace kw
