/*
 * Gives the soak tests the field in play as a move model board, and puts boards and their
 * differences into words for failure messages. The conversion is the game's own; the text helpers
 * work on finished boards and read nothing from the game. Board columns run one ahead of level
 * columns, so messages take 1 off x and leave y alone.
 */
#include "soak/modelState.h"

#include <cstdio>

#include "levelplay/game.h"
#include "playfield/modelPosition.h"

namespace kw::soak {

namespace {

using levels::board;
using levels::piece;

std::string cellText(int x, int y) {
    char text[48];
    std::snprintf(text, sizeof text, "level cell (%d, %d)", x, y);
    return text;
}

// The level text's letter for a piece.
char pieceChar(piece p) { return levels::cellChar(static_cast<levels::cellCode>(p)); }

}  // namespace

// The game's own conversion, the one its hints use: the soak holds it to the model at every step.
std::string boardOf(const game& g, board& out) { return modelBoardOf(g.field(), out); }

std::string describeBoard(const board& b) {
    std::string text = levels::formatLevelText(b.toLayout());
    text += "active: " + std::to_string(b.active) + "\n";
    return text;
}

// Compares pieces first, then the number of characters, then their tiles. The count must agree
// before tiles are compared by index; when all of these match, the difference left to report is
// the active character.
std::string boardDifference(const board& inGame, const board& inModel) {
    if (inGame == inModel) return {};
    for (int y = 0; y < board::height; ++y)
        for (int x = 0; x < board::width; ++x)
            if (inGame.at(x, y) != inModel.at(x, y))
                return cellText(x - 1, y) + " holds '" + pieceChar(inGame.at(x, y)) + "' in the game, '" +
                       pieceChar(inModel.at(x, y)) + "' in the model";
    if (inGame.playerCount != inModel.playerCount) return "the number of characters differs";
    for (int i = 0; i < inGame.playerCount; ++i)
        if (inGame.players[i] != inModel.players[i])
            return "character " + std::to_string(i) + " is at " +
                   cellText(inGame.players[i].x - 1, inGame.players[i].y) + " in the game, at " +
                   cellText(inModel.players[i].x - 1, inModel.players[i].y) + " in the model";
    return "character " + std::to_string(inGame.active) + " is active in the game, " +
           std::to_string(inModel.active) + " in the model";
}

}  // namespace kw::soak
