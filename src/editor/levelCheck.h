#pragma once
#include <array>
#include <string>

#include "model/levelLayout.h"

namespace kw {

// What the editor tells the maker about a layout while it is edited. A level is valid when it has
// one or two characters (never two of the same sister), at least one enemy, nothing that would
// fall at the start, and cannot be won by walking straight along (and at most once back) without
// climbing, digging or switching: such a level is no puzzle.
struct levelCheck {
    int kestas = 0;
    int wennas = 0;
    int enemies = 0;
    // The cells whose piece or sister would drop as soon as play starts.
    std::array<bool, levels::levelCells> falls{};
    bool fallsAnywhere = false;
    bool tooEasy = false;
    std::string problem;  // the first problem as a short line the maker reads; empty when valid

    bool valid() const { return problem.empty(); }
};

levelCheck checkLevel(const levels::levelLayout& layout);

}  // namespace kw
