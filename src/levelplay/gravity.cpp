/*
 * Hands on the play field's answer as a player, cast unchecked.
 */
#include "characters/player.h"
#include "levelplay/game.h"

namespace kw {

player* game::getActivePlayer(bool activeOrNot) const {
    return static_cast<player*>(field().getActivePlayer(activeOrNot));
}

}  // namespace kw
