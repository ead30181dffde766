#pragma once
#include "effects/spriteScript.h"

namespace kw {

// One digit of the in-game panel's level plate; its lists hold the digit images 0 to 9.
class panelNumberScript : public spriteScript {
public:
    // The first renderer on the digit's object or its children shows digit `value`.
    void setNumber(int value, bool isAmiga);
};

}  // namespace kw
