#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "characters/player.h"
#include "levelplay/levelWorld.h"
#include "pieces/backgroundScript.h"
#include "platform/render/spriteRenderer.h"

namespace kw::levelTest {

// A level whose bottom rows are `rows`, top to bottom; the rows above are empty but for a ghost
// far off in the top row, which keeps the level from being won.
inline std::string levelEndingIn(std::initializer_list<std::string_view> rows) {
    std::string text = ".........G.\n";
    for (std::size_t row = 1; row + rows.size() < game::levelHeight; ++row) text += "...........\n";
    for (std::string_view r : rows) (text += r) += '\n';
    return text;
}

// Holds one direction of the move action for a single frame, as a key tap does.
inline void press(levelWorld& lw, char move) {
    game& g = lw.controller();
    bool& flag = move == 'L'   ? g.leftPressed
                 : move == 'R' ? g.rightPressed
                 : move == 'U' ? g.upPressed
                               : g.downPressed;
    flag = true;
    lw.steps(1);
    flag = false;
}

// Steps until nothing animates any more and every character is idle, bursting enemies and the
// entrance pause included; the frames it took.
inline int rest(levelWorld& lw, int limit = 900) {
    int frames = 0;
    auto busy = [&] {
        for (const auto& piece : lw.field().animatingObjects)
            if (piece) return true;
        for (player* p : playersOn(lw.field()))
            if (p->currentAnimation != mapObject::animationTypes::idle) return true;
        return false;
    };
    while (busy() && frames < limit) {
        lw.steps(1);
        ++frames;
    }
    return frames;
}

inline std::string imageName(const mapObject& piece) {
    const sprite* image = piece.spriteRenderer->image;
    return image ? image->name : "none";
}

}  // namespace kw::levelTest
