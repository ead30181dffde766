#pragma once
// The hint: from the position the player has reached, the next move toward a win, or how far to
// rewind to get back to a position from which a win is still reachable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/moveModel.h"

namespace kw::levels {

struct hint {
    enum class kind { move, rewind, noWayOut, none };
    kind what = kind::none;                  // none: the level is won, or nothing is known
    levels::move next = levels::move::left;  // for kind::move
    int rewindSteps = 0;       // for rewind and noWayOut; 0 when no winnable position is in the history
    bool proven = false;       // noWayOut: the whole reachable space was searched
    std::uint64_t states = 0;  // searched, over every search the hint made
};

// The search budget, in states, so the answer does not depend on the machine.
inline constexpr std::uint64_t hintStateBudget = 40'000;

// `path`: the level's start and the known shortest solution from it. `history`: the positions the
// rewind ring holds before `now`, newest first (history[0] is one rewind step back).
hint findHint(const board& now, const board& start, std::string_view path, const std::vector<board>& history,
              std::uint64_t budget = hintStateBudget);

// "L", "rewind 3", "none": the harness's form of a hint.
std::string hintText(const hint& h);

}  // namespace kw::levels
