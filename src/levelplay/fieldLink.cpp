// The controller's side of the play field: finding it, and what it answers the pieces and
// characters.
#include <stdexcept>

#include "characters/player.h"
#include "levelplay/game.h"
#include "platform/core/sceneObject.h"

namespace kw {

playField& game::field() const {
    if (!field_) field_ = object().getComponent<playField>();
    if (!field_) throw std::logic_error("game: no playField beside the level controller on its object");
    return *field_;
}

bool game::playHeld() const {
    return pauseState != pauseStates::none || (tutorialPanel && tutorialPanel->activeInHierarchy());
}

bool game::pauseMenuShown() const { return pauseMenu && pauseMenu->activeInHierarchy(); }

player* game::getActivePlayer(bool activeOrNot) const {
    return static_cast<player*>(field().getActivePlayer(activeOrNot));
}

}  // namespace kw
