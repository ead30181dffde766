// The pause menu: entered with the pause action while play is idle; its title, the panel icons
// and its OPTIONS box are then selected with the move action and carried out with fire. Time
// stands still while it is up.
#include <algorithm>
#include <vector>

#include "characters/player.h"
#include "effects/panelIcon.h"
#include "levelplay/game.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void game::startPauseMenuPhase(inputPhase phase) {
    if (phase != inputPhase::started) return;
    fadeTouchMarker();
    // With the front end showing there is no level to pause.
    if (!gameCanvas || !gameCanvas->activeSelf()) return;
    // A confirmation dialog is answered with its buttons only, however it was opened: closing
    // the menu under it would leave it on screen with play running.
    if (pauseState == pauseStates::restart || pauseState == pauseStates::quit) {
        playFX(sfxNum::error);
        return;
    }
    // The options over the menu are left with their BACK (or Escape, which the UI takes).
    if (optionsOverPause || optionsRequested) return;
    if (gameState == gameStates::pauseMenu) {
        closePauseIcons();
        return;
    }
    player* p = getActivePlayer(true);
    if (!p || p->playerMovementBlocked() || gameState != gameStates::running ||
        field().animationsBlockPlayer() || p->currentAnimation != mapObject::animationTypes::idle ||
        p->isAutowalking()) {
        playFX(sfxNum::error);
        return;
    }
    dropFirePress();
    panelIconIdx = panelIcon::pause;
    gameState = gameStates::pauseMenu;
    engine().time().setTimeScale(0);
    pauseState = pauseStates::menu;
}

void game::closePauseIcons() {
    optionsRequested = false;
    gameState = gameStates::running;
    pauseState = pauseStates::none;
    engine().time().setTimeScale(1);
    // The icons follow panelPositions in the sprite list, after the plate and its three digits.
    for (std::size_t i = 0; i < panelPositions.size() && 4 + i < panelSprites.size(); ++i)
        if (panelPositions[i].type == panelIconIdx) panelSprites[4 + i]->tint = white;
}

void game::openPauseOptions() {
    if (gameState == gameStates::pauseMenu && !optionsOverPause) optionsRequested = true;
}

void game::closePauseOptions() {
    optionsRequested = false;
    optionsOverPause = false;
}

void game::movePauseSelection(vec2 value) {
    if (optionsOverPause || optionsRequested) return;
    // Up–down beside the level, left–right in the row below it; the selection does not wrap.
    // The title first, then every icon the panel shows, then OPTIONS.
    std::vector<int> order{panelIcon::pause};
    for (const panelData& icon : panelPositions)
        if (icon.type != panelIcon::level) order.push_back(icon.type);
    order.push_back(pauseOptionsEntry);
    const bool previous = alternateLayout_ ? value.x < -0.5f : value.y > 0.5f;
    const bool next = alternateLayout_ ? value.x > 0.5f : value.y < -0.5f;
    const auto at = std::find(order.begin(), order.end(), panelIconIdx);
    if (at == order.end()) {
        panelIconIdx = panelIcon::pause;
        return;
    }
    if (previous && at != order.begin())
        panelIconIdx = *(at - 1);
    else if (next && at + 1 != order.end())
        panelIconIdx = *(at + 1);
}

}  // namespace kw
