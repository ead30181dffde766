#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/input/inputCodes.h"

namespace kw {

class world;
class inputSystem;

// The game button a solution letter presses: L R U D move, S (and anything else) fires.
gameButton buttonForMove(char letter);

// Plays a solution string (L R U D: one step of the move action, S: a short fire press) as a
// player would, for `--play`. Called once per frame before the input is flushed and the world
// steps; it holds at most one game button, for one frame at a time. Each letter waits until the
// active character takes input (idle, not blocked, the level running); a tutorial panel in the
// way is closed first, as a player would close it.
class solutionDriver {
public:
    // Throws std::invalid_argument naming the first character that is not a move letter.
    explicit solutionDriver(std::string moves);

    // One frame. True while there is more to do; false once every letter has been played and
    // the level has come to rest, once the level is won, or when the game has waited
    // `patienceFrames` without taking input (stalled() then says so).
    bool step(world& w, inputSystem& input);

    std::size_t played() const { return next_; }
    bool stalled() const { return stalled_; }

    // About a minute at 60 frames per second: far beyond the longest move and its consequences.
    static constexpr long patienceFrames = 3600;

private:
    std::string moves_;
    std::size_t next_ = 0;
    std::optional<gameButton> held_;
    long waited_ = 0;
    bool stalled_ = false;
};

// `--play MOVES`: a per-frame driver that feeds the moves as a player would; it returns false
// once every move is played and the game has settled. On failure `problem` says why and the
// driver is empty.
using playDriver = std::function<bool(world&, inputSystem&, long frame)>;
playDriver makePlayDriver(const std::string& moves, std::string& problem);

}  // namespace kw
