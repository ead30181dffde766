/*
 * Plays one key press on a board and settles the columns it disturbed. applyMove chooses the
 * handler for the move; the handler changes the cells or the character first and then runs
 * checkColumnDrop on the columns involved, in an order that affects the result. Effects are
 * counted in a local moveEffects and reach the caller only if the move changed something. The wall
 * border keeps lookups to the left, right and below inside the array, so only the top edge needs
 * its own test. The layout functions translate between level columns and board columns, which are
 * one higher.
 */
#include "model/moveModel.h"

#include <string_view>

namespace kw::levels {

namespace {

bool isEnemy(piece p) { return p == piece::monster || p == piece::ghost; }

// Digging and kicking work sideways only, so dirt and enemies block a step up or down just as
// walls and rocks do.
bool canEnterVertically(const board& b, int x, int y) {
    const piece p = b.at(x, y);
    return (p == piece::blank || p == piece::ladder) && b.playerAt(x, y) < 0;
}

void walk(board& b, int from, int to, moveEffects& fx) {
    b.players[b.active].x = static_cast<std::int8_t>(to);
    ++fx.walks;
    // The column entered settles first (the character may fall), then the one left behind.
    checkColumnDrop(b, to, fx);
    // Whatever rested on the character can now fall into the cell it left, if that cell is blank.
    checkColumnDrop(b, from, fx);
}

bool moveSideways(board& b, int dir, moveEffects& fx) {
    const character c = b.players[b.active];
    const int tx = c.x + dir;
    switch (b.at(tx, c.y)) {
        case piece::blank:
        case piece::ladder:
            if (b.playerAt(tx, c.y) >= 0) return false;
            walk(b, c.x, tx, fx);
            return true;
        case piece::monster:
        case piece::ghost:
            // The kick, then the walk into the enemy's cell once it is gone.
            b.set(tx, c.y, piece::blank);
            ++fx.kicks;
            walk(b, c.x, tx, fx);
            return true;
        case piece::dirt:
            b.set(tx, c.y, piece::blank);
            ++fx.digs;
            walk(b, c.x, tx, fx);
            return true;
        // A push moves only the rock; the character stays in its cell and needs another press to
        // step forward.
        case piece::rock: {
            const int dest = tx + dir;
            // The rock needs a blank cell without a character, so a ladder stops it too.
            if (!b.isEmpty(dest, c.y)) return false;
            b.set(tx, c.y, piece::blank);
            b.set(dest, c.y, piece::rock);
            ++fx.pushes;
            // The slide's own order: the column it left, then the one it entered.
            checkColumnDrop(b, tx, fx);
            checkColumnDrop(b, dest, fx);
            return true;
        }
        case piece::wall:
            return false;
    }
    return false;
}

bool climb(board& b, int dir, moveEffects& fx) {
    character& c = b.players[b.active];
    const int ty = c.y + dir;
    // There is no row above the level to stop a step up; below, the wall row does it through
    // canEnterVertically.
    if (ty < 0 || !canEnterVertically(b, c.x, ty)) return false;
    c.y = static_cast<std::int8_t>(ty);
    ++fx.climbs;
    // Matters when a character steps down from a blank cell onto a ladder: a rock that lay on it
    // drops into the freed cell. Leaving a ladder cell frees nothing, because isEmpty accepts only
    // blank cells.
    checkColumnDrop(b, c.x, fx);
    return true;
}

bool moveDown(board& b, moveEffects& fx) {
    const character c = b.players[b.active];
    const bool onLadder = b.at(c.x, c.y) == piece::ladder;
    const piece below = b.at(c.x, c.y + 1);
    if (!onLadder && below != piece::ladder) return false;
    // Past this line the character is on a ladder with a blank cell below; climb itself refuses
    // everything under it but a ladder.
    if (below != piece::blank) return climb(b, +1, fx);
    // Hanging over empty space: let go. The test looks at the cell's piece only, so the other
    // character standing there makes this a no-op.
    const int fallsBefore = fx.playerFalls;
    // Letting go at row 2 with a wall at row 6 lands the character at row 5. The ladder cell stays
    // in place, so a rock above it does not follow.
    checkColumnDrop(b, c.x, fx, b.active);
    if (fx.playerFalls == fallsBefore) return false;
    ++fx.letGoes;
    return true;
}

}  // namespace

// The letters in move order: one table for both directions.
constexpr std::string_view moveLetters = "LRUDS";

char moveLetter(move m) { return moveLetters[static_cast<int>(m)]; }

// Only the capital letters of the table are known; for any other character m keeps its value.
bool moveFromLetter(char c, move& m) {
    const auto at = moveLetters.find(c);
    if (at == std::string_view::npos) return false;
    m = static_cast<move>(at);
    return true;
}

void moveEffects::add(const moveEffects& o) {
    walks += o.walks;
    digs += o.digs;
    pushes += o.pushes;
    kicks += o.kicks;
    climbs += o.climbs;
    letGoes += o.letGoes;
    switches += o.switches;
    pieceFalls += o.pieceFalls;
    playerFalls += o.playerFalls;
}

board board::fromLayout(const levelLayout& level) {
    board b;
    b.cells.fill(piece::wall);
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 0; x < levelWidth; ++x) {
            const cellCode code = level.at(x, y);
            if (code == cellCode::kesta || code == cellCode::wenna) {
                b.set(x + 1, y, piece::blank);
                if (b.playerCount == 2) throw std::invalid_argument("a level holds at most two characters");
                b.players[b.playerCount++] = {static_cast<std::int8_t>(x + 1), static_cast<std::int8_t>(y)};
            } else {
                // The cast holds because piece and cellCode number blank to ghost alike, and the
                // two character codes were handled above.
                b.set(x + 1, y, static_cast<piece>(code));
            }
        }
    return b;
}

levelLayout board::toLayout(std::array<cellCode, 2> who) const {
    levelLayout level;
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 0; x < levelWidth; ++x) level.set(x, y, static_cast<cellCode>(at(x + 1, y)));
    // A layout cell has room for one code, so a character standing on a ladder replaces the ladder
    // in the result.
    for (int i = 0; i < playerCount; ++i) level.set(players[i].x - 1, players[i].y, who[i]);
    return level;
}

// Scans in the same order as fromLayout, so entry i names board player i. Entries without a
// character keep their default: a level with only Wenna gives Wenna twice.
std::array<cellCode, 2> playerIdentities(const levelLayout& level) {
    std::array<cellCode, 2> who{cellCode::kesta, cellCode::wenna};
    int n = 0;
    for (cellCode c : level.cells)
        if ((c == cellCode::kesta || c == cellCode::wenna) && n < 2) who[n++] = c;
    return who;
}

int board::playerAt(int x, int y) const {
    for (int i = 0; i < playerCount; ++i)
        if (players[i].x == x && players[i].y == y) return i;
    return -1;
}

int board::enemyCount() const {
    int n = 0;
    for (piece p : cells) n += isEnemy(p);
    return n;
}

void checkColumnDrop(board& b, int column, moveEffects& fx, int ignoreLadder) {
    for (int r = board::height - 1; r >= 0; --r) {
        // A character can share its cell with a ladder, so it is looked for before the piece; the
        // ladder then holds it unless it is the one letting go.
        const int who = b.playerAt(column, r);
        bool falls;
        if (who >= 0)
            falls = who == ignoreLadder || b.at(column, r) != piece::ladder;
        else
            falls = b.at(column, r) == piece::rock || b.at(column, r) == piece::monster;
        if (!falls) continue;
        // With a wall at row 8 and rows 4 to 7 empty, a rock at row 3 gets n = 4 and lands at row
        // 7; a rock from row 2 is looked at next and comes to rest on it at row 6.
        int n = 0;
        while (r + n + 1 < board::height && b.isEmpty(column, r + n + 1)) ++n;
        if (n == 0) continue;
        if (who >= 0) {
            b.players[who].y = static_cast<std::int8_t>(r + n);
            ++fx.playerFalls;
        } else {
            b.set(column, r + n, b.at(column, r));
            b.set(column, r, piece::blank);
            ++fx.pieceFalls;
        }
    }
}

bool applyMove(board& b, move m, moveEffects& fx) {
    if (b.playerCount == 0) return false;
    moveEffects local;
    // moveDown can drop pieces in the column before it finds that no character fell, so a refused
    // move is undone from this copy.
    board before = b;
    bool changed = false;
    switch (m) {
        case move::left:
            changed = moveSideways(b, -1, local);
            break;
        case move::right:
            changed = moveSideways(b, +1, local);
            break;
        case move::up:
            changed =
                b.at(b.players[b.active].x, b.players[b.active].y) == piece::ladder && climb(b, -1, local);
            break;
        case move::down:
            changed = moveDown(b, local);
            break;
        case move::swap:
            if (b.playerCount == 2) {
                // Flips the index between 0 and 1. Nothing moves, so no column needs settling.
                b.active ^= 1;
                local.switches = 1;
                changed = true;
            }
            break;
    }
    if (!changed) {
        b = before;
        return false;
    }
    fx.add(local);
    return true;
}

bool isSettled(const board& b) {
    board copy = b;
    moveEffects fx;
    for (int x = 1; x <= levelWidth; ++x) checkColumnDrop(copy, x, fx);
    return fx.pieceFalls == 0 && fx.playerFalls == 0;
}

levelLayout settleLayout(const levelLayout& level) {
    board b = board::fromLayout(level);
    moveEffects fx;
    // A drop reads and writes only its own column, so the order of the columns does not matter
    // here, unlike during a move.
    for (int pass = 0; pass < levelHeight; ++pass)
        for (int x = 1; x <= levelWidth; ++x) checkColumnDrop(b, x, fx);
    return b.toLayout(playerIdentities(level));
}

}  // namespace kw::levels
