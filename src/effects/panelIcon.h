#pragma once
#include "effects/spriteScript.h"

namespace kw {

// An icon of the in-game panel; its lists are indexed by panelIconType.
class panelIcon : public spriteScript {
public:
    enum panelIconType { level = 0, pause = 1, rewind = 2, restart = 3, quit = 4, hint = 5 };

    // The renderer on the icon's own object shows entry `type` of the style's list.
    void setFrame(panelIconType type, bool isAmiga);
};

}  // namespace kw
