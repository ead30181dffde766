#pragma once
#include "pieces/enemyScript.h"

namespace kw {

// The walking enemy: it falls.
class monsterScript : public enemyScript {
public:
    bool doesFall() override { return true; }
};

}  // namespace kw
