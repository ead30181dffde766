// The four reachability scans: how far a tap can send the active character in a straight line.
// They follow the movement rules: a walk ends where the character would drop, a rock that can
// be pushed is the last cell, and a character standing on the other one is supported.
#include "characters/player.h"

namespace kw {

int player::getAvailableTileAbove() {
    const int column = getTileX();
    if (!onLadder()) return getTileY();
    int cur = getTileY();
    while (cur > pField->levelStartTileY) {
        const int n = cur - 1;
        if (pField->tileContainsPlayer(column, n)) return cur;
        const tileTypes type = tileTypeAt(column, n);
        if (type == tileTypes::blank) return n;  // the ladder top, where the character steps off
        if (type != tileTypes::ladder) return cur;
        if (n == pField->levelStartTileY) return n;
        cur = n;
    }
    return cur + 1;  // on a ladder in the top row: nothing above is reachable
}

int player::getAvailableTileBelow() {
    const int column = getTileX();
    // Empty rows count without a ladder: the character lets go and drops into them.
    for (int row = getTileY() + 1; row <= pField->levelEndTileY; ++row) {
        const tileTypes type = tileTypeAt(column, row);
        if (pField->tileContainsPlayer(column, row) ||
            (type != tileTypes::blank && type != tileTypes::ladder))
            return row - 1;
    }
    return pField->levelEndTileY;
}

// One sideways scan; step is −1 (left) or +1 (right).
int player::scanSideways(int step) {
    const playField& g = *pField;
    const int row = getTileY();
    int cur = getTileX();
    auto inRange = [&](int c) { return step < 0 ? c >= g.levelStartTileX : c <= g.levelEndTileX; };
    while (inRange(cur)) {
        const int n = cur + step;
        if (g.tileContainsPlayer(n, row)) return cur;
        switch (tileTypeAt(n, row)) {
            case tileTypes::blank:
            case tileTypes::monster:
            case tileTypes::dirt:
            case tileTypes::ghost:
                // Over empty space the character would drop, so the walk ends there.
                if (isFreeCell(n, row + 1)) return n;
                cur = n;
                break;
            case tileTypes::ladder:
                cur = n;
                break;
            case tileTypes::rock:
                return isFreeCell(n + step, row) ? n : cur;  // a rock that can be pushed one cell
            default:
                return cur;
        }
    }
    return cur - step;  // the border walls end the scan first
}

int player::getAvailableTileLeft() { return scanSideways(-1); }

int player::getAvailableTileRight() { return scanSideways(+1); }

}  // namespace kw
