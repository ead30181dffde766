#pragma once
#include "pieces/enemyScript.h"

namespace kw {

// The floating enemy: it never falls, and it holds up what rests on it.
class ghostScript : public enemyScript {
public:
    bool doesFall() override { return false; }
};

}  // namespace kw
