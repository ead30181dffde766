/*
 * Judges a layout for the editor: it counts pieces straight from the cells, builds a solver board
 * to see what would fall and whether walking alone wins, then turns the findings into one message.
 * The order matters, since the walking test needs the counts and the fall result, and the message
 * reads all of them.
 */
#include "editor/levelCheck.h"

#include "model/moveModel.h"
#include "model/solver.h"

namespace kw {

namespace {

using levels::board;
using levels::cellCode;

void countCells(const levels::levelLayout& layout, levelCheck& c) {
    for (cellCode code : layout.cells) {
        c.kestas += code == cellCode::kesta;
        c.wennas += code == cellCode::wenna;
        c.enemies += code == cellCode::monster || code == cellCode::ghost;
    }
}

// Each column dropped once on its own, as the game's gravity would; the cells that lose their
// piece or sister are the ones that hang in the air.
void markFalls(const board& start, levelCheck& c) {
    for (int column = 1; column <= levels::levelWidth; ++column) {
        // A fresh copy per column keeps one column's drop from changing what the next one starts
        // from.
        board b = start;
        levels::moveEffects fx;
        levels::checkColumnDrop(b, column, fx);
        for (int y = 0; y < levels::levelHeight; ++y) {
            // Board columns count from 1 but the marks from 0, hence the - 1: column 3 in row 2
            // marks index 2 * levelWidth + 2.
            const levels::piece was = start.at(column, y);
            if (was != levels::piece::blank && b.at(column, y) != was)
                c.falls[y * levels::levelWidth + column - 1] = true;
        }
        // Characters are compared by position, and the mark goes on the cell they started from.
        for (int i = 0; i < start.playerCount; ++i)
            if (b.players[i] != start.players[i])
                c.falls[start.players[i].y * levels::levelWidth + start.players[i].x - 1] = true;
    }
    for (bool f : c.falls) c.fallsAnywhere = c.fallsAnywhere || f;
}

std::string firstProblem(const levelCheck& c) {
    if (c.kestas + c.wennas == 0) return "PUT KESTA OR WENNA IN";
    if (c.kestas > 1 || c.wennas > 1) return "ONE KESTA AND ONE WENNA AT MOST";
    if (c.enemies == 0) return "PUT AN ENEMY IN";
    if (c.fallsAnywhere) return "SOMETHING WOULD FALL";
    if (c.tooEasy) return "TOO EASY: WON BY WALKING";
    return {};
}

}  // namespace

levelCheck checkLevel(const levels::levelLayout& layout) {
    levelCheck c;
    countCells(layout, c);
    const int characters = c.kestas + c.wennas;
    // With three or more characters no board is built and the fall marks stay false; one sister
    // then occurs at least twice, so firstProblem still reports the layout.
    if (characters <= 2) {
        const board start = board::fromLayout(layout);
        markFalls(start, c);
        c.tooEasy =
            characters > 0 && c.enemies > 0 && !c.fallsAnywhere && levels::winsByWalkingStraight(start);
    }
    c.problem = firstProblem(c);
    return c;
}

}  // namespace kw
