/*
 * Converts the play field into boards of the move model, and works out the boards that rewinding
 * would lead back to. cellsOf copies the grid and the characters into plain cells, and
 * boardFromCells turns those into a board or gives the reason it cannot. For the history,
 * undoRecord takes the ring's records back on that copy, step after step.
 */
#include "playfield/modelPosition.h"

#include <algorithm>

#include "playfield/playField.h"

namespace kw {

namespace {

int previousSlot(int slot) { return (slot + playField::rewindBufferSize - 1) % playField::rewindBufferSize; }

levels::fieldCells cellsOf(const playField& g) {
    levels::fieldCells f;
    for (int y = 0; y < levels::levelHeight; ++y)
        for (int x = 0; x < levels::levelWidth; ++x) {
            const fieldPiece* cell = g.cellAt(g.levelStartTileX + x, g.levelStartTileY + y);
            // Cells are stored row by row, counted from the level's corner: column 3 of row 2 goes
            // to 2 * 11 + 3 = 25. A null cell becomes kind 0.
            f.kinds[static_cast<std::size_t>(y * levels::levelWidth + x)] =
                cell ? static_cast<int>(cell->tileType) : 0;
        }
    f.playerCount = static_cast<int>(g.playerList.size());
    for (std::size_t i = 0; i < g.playerList.size() && i < f.players.size(); ++i) {
        fieldCharacter* p = g.playerList[i];
        f.players[i] = {static_cast<std::int8_t>(p->piece().getTileX() - g.levelStartTileX),
                        static_cast<std::int8_t>(p->piece().getTileY() - g.levelStartTileY)};
        if (p->activePlayer) f.active = static_cast<int>(i);
    }
    return f;
}

// Undoes one recorded record on the copy, as the rewind would on the field.
void undoRecord(const playField& g, const rewindData& r, levels::fieldCells& f) {
    // A switch record names no piece; with two characters, undoing it turns active from 0 to 1 or
    // back.
    if (r.yPos == -1) {
        f.active = 1 - f.active;
        return;
    }
    // A record does not say whether it belongs to a character or to a cell, so the piece's address
    // decides.
    const auto who = std::find_if(g.playerList.begin(), g.playerList.end(),
                                  [&](fieldCharacter* c) { return &c->piece() == r.pObject; });
    const int x = r.xPos - g.levelStartTileX, y = r.yPos - g.levelStartTileY;
    if (who != g.playerList.end()) {
        f.players[static_cast<std::size_t>(who - g.playerList.begin())] = {static_cast<std::int8_t>(x),
                                                                           static_cast<std::int8_t>(y)};
    } else if (x >= 0 && x < levels::levelWidth && y >= 0 && y < levels::levelHeight) {
        f.kinds[static_cast<std::size_t>(y * levels::levelWidth + x)] =
            r.pObject ? static_cast<int>(r.pObject->tileType) : 0;
    }
}

}  // namespace

std::string modelBoardOf(const playField& g, levels::board& out) {
    if (g.playerList.size() > 2) return "more characters than the model holds";
    return levels::boardFromCells(cellsOf(g), out);
}

std::string modelLevelBytes(const playField& g) {
    levels::board b;
    if (!modelBoardOf(g, b).empty()) return {};
    return levels::formatLevelBytes(b.toLayout());
}

levels::board boardOfLevelBytes(const std::string& bytes) {
    // Without exceptions: the web build cannot catch them.
    std::string why;
    const auto layout = levels::readLevelBytes(bytes, why);
    if (!layout) return {};
    // More than two characters give the same default board as unreadable bytes, matching the limit
    // in modelBoardOf.
    int characters = 0;
    for (levels::cellCode c : layout->cells)
        characters += c == levels::cellCode::kesta || c == levels::cellCode::wenna;
    return characters <= 2 ? levels::board::fromLayout(*layout) : levels::board{};
}

std::vector<levels::board> rewindPositions(const playField& g) {
    std::vector<levels::board> positions;
    if (g.rewindBuffer.empty() || g.playerList.size() > 2) return positions;
    // One copy is carried through all the steps, so each board builds on the one before. Changes
    // not yet recorded are in it from the start, so call this when nothing waits to be recorded.
    levels::fieldCells f = cellsOf(g);
    int end = g.rewindIndex;
    // With steps starting at slots 1 and 4 and rewindIndex at 6, the first pass undoes slots 4 and
    // 5, the second 1 to 3, and the third meets the stop record in slot 0: two positions.
    for (int laps = 0; laps < playField::rewindBufferSize; ++laps) {
        int start = previousSlot(end);
        while (!g.rewindBuffer[static_cast<std::size_t>(start)].firstObject && start != g.rewindIndex)
            start = previousSlot(start);
        const rewindData& first = g.rewindBuffer[static_cast<std::size_t>(start)];
        if (start == g.rewindIndex || first.xPos == -1) break;  // the stop record: no further back
        for (int slot = start; slot != end; slot = (slot + 1) % playField::rewindBufferSize)
            undoRecord(g, g.rewindBuffer[static_cast<std::size_t>(slot)], f);
        levels::board b;
        // Skipping a board that does not convert would break the match between entry i and i + 1
        // steps, so the list ends here.
        if (!levels::boardFromCells(f, b).empty()) break;
        positions.push_back(b);
        end = start;
    }
    return positions;
}

}  // namespace kw
