/*
 * Converts a plain grid of piece codes and up to two characters into the move model's bordered
 * board, checking each cell and character before storing it. Columns move one to the right because
 * column 0 of the board is border; rows keep their numbers. A non-empty return is the reason for
 * refusal, and the board then holds only what was converted before it.
 */
#include "model/cellBoard.h"

namespace kw::levels {

namespace {

std::string cellText(int x, int y) {
    return "level cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool onLevel(const character& c) { return c.x >= 0 && c.x < levelWidth && c.y >= 0 && c.y < levelHeight; }

}  // namespace

std::string boardFromCells(const fieldCells& in, board& out) {
    out = board{};
    // The loop below writes columns 1 to 11 of rows 0 to 7, so the border keeps this wall.
    out.cells.fill(piece::wall);
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 0; x < levelWidth; ++x) {
            const int kind = in.kinds[static_cast<std::size_t>(y * levelWidth + x)];
            if (kind < 0 || kind > static_cast<int>(piece::ghost))
                return cellText(x, y) + " holds a piece of kind " + std::to_string(kind) + " in the grid";
            out.set(x + 1, y, static_cast<piece>(kind));
        }
    if (in.playerCount < 0 || in.playerCount > static_cast<int>(out.players.size()))
        return "more characters than the model holds";
    if (in.playerCount > 0 && (in.active < 0 || in.active >= in.playerCount)) return "no active character";
    for (int i = 0; i < in.playerCount; ++i) {
        const character c = in.players[static_cast<std::size_t>(i)];
        if (!onLevel(c)) return "character " + std::to_string(i) + " is off the level";
        out.players[static_cast<std::size_t>(i)] = {static_cast<std::int8_t>(c.x + 1), c.y};
    }
    out.playerCount = static_cast<std::uint8_t>(in.playerCount);
    out.active = static_cast<std::uint8_t>(in.active);
    return {};
}

}  // namespace kw::levels
