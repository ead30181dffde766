/*
 * Plays a string of move letters through the input system, one button at a time. makePlayDriver
 * checks the string and wraps a solutionDriver in a per-frame callback; each call runs one step,
 * which releases the held button, presses the next letter's button, submits a tutorial panel or
 * waits. Press and release fall in successive calls, and a letter counts as played only at its
 * release.
 */
#include "harness/playDriver.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "characters/player.h"
#include "harness/levelDump.h"
#include "levelplay/game.h"
#include "platform/core/sceneObject.h"
#include "platform/input/inputSystem.h"

namespace kw {

gameButton buttonForMove(char letter) {
    switch (letter) {
        case 'L':
            return gameButton::left;
        case 'R':
            return gameButton::right;
        case 'U':
            return gameButton::up;
        case 'D':
            return gameButton::down;
        default:
            return gameButton::fire;  // 'S'
    }
}

namespace {

// Every piece has come to rest, bursting enemies included.
bool settled(const game& g) {
    // Empty refs in the list count as at rest, so the list itself need not be empty.
    const playField& f = g.field();
    return std::none_of(f.animatingObjects.begin(), f.animatingObjects.end(),
                        [](const ref<fieldPiece>& piece) { return static_cast<bool>(piece); });
}

}  // namespace

solutionDriver::solutionDriver(std::string moves) : moves_(std::move(moves)) {
    const auto bad = moves_.find_first_not_of("LRUDS");
    if (bad != std::string::npos)
        throw std::invalid_argument(std::string("--play: '") + moves_[bad] + "' at position " +
                                    std::to_string(bad + 1) + " is not a move (L R U D S)");
}

bool solutionDriver::step(world& w, inputSystem& input) {
    // The release comes before the other checks, so the run cannot end with a button still down.
    // For "LR", call 1 presses L, call 2 releases it, and call 3 is the earliest that can press R.
    if (held_) {
        input.gameButtonUp(*held_);
        held_.reset();
        ++next_;
        waited_ = 0;
        return true;
    }
    game* g = findGame(w);
    const bool running = g && g->gameState == game::gameStates::running;
    if (running && g->levelComplete()) return false;

    player* active = running ? g->getActivePlayer(true) : nullptr;
    const bool idle = active && active->currentAnimation == mapObject::animationTypes::idle;
    // After the last letter the run goes on until its consequences have played out, unless the
    // level is no longer running.
    if (next_ == moves_.size() && (!running || (idle && settled(*g)))) return false;
    const bool takesInput = idle && !active->playerMovementBlocked();

    if (active && g->tutorialPanel && g->tutorialPanel->activeInHierarchy()) {
        // Its selected button, submitted as a player would: through the input, so a recording
        // of the run holds the press.
        input.navigate(uiCommand::submit);
    } else if (takesInput && next_ < moves_.size()) {
        held_ = buttonForMove(moves_[next_]);
        input.gameButtonDown(*held_);
        return true;
    }
    // Counts the waiting calls since the last release, panel submits included, so a panel that
    // will not close also ends as a stall.
    if (++waited_ >= patienceFrames) {
        stalled_ = true;
        return false;
    }
    return true;
}

playDriver makePlayDriver(const std::string& moves, std::string& problem) {
    try {
        // Shared because std::function copies its target: the copies of the callback then advance
        // one and the same run.
        auto driver = std::make_shared<solutionDriver>(moves);
        return [driver](world& w, inputSystem& input, long) {
            const bool more = driver->step(w, input);
            if (!more && driver->stalled())
                std::fprintf(stderr,
                             "kestawenna: --play stalled after %zu moves: the game stopped taking input\n",
                             driver->played());
            return more;
        };
    } catch (const std::invalid_argument& e) {
        problem = std::string("--play: bad move ") + e.what();
        return {};
    }
}

}  // namespace kw
