#pragma once
#include "levelplay/game.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
// The wipe and the rewind-line overlay have their own files now; included for the users of this one.
#include "effects/rewindScript.h"
#include "effects/wipeScript.h"

namespace kw {

class spriteRenderer;

// Stand-in for the presentation effect the level controller drives that has no file of its own yet.

// The front end's wallpaper; this stand-in only remembers the theme it was asked for.
class wallpaper : public script {
public:
    game::levelStyles shownStyle = game::levelStyles::frontend;
    void changeWallpaper(game::levelStyles style) { shownStyle = style; }
};

}  // namespace kw
