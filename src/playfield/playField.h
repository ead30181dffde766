#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "playfield/fieldCharacter.h"
#include "playfield/fieldCodes.h"
#include "playfield/fieldController.h"
#include "playfield/fieldPiece.h"
#include "playfield/rewindData.h"

namespace kw {

class sceneObject;

// The level's state, beside the level controller on the object "game": the grid of pieces, the
// characters, the pieces still animating, the enemies left, the rewind history and the look the
// pieces draw in. Pieces and characters change the level only here; the controller above drives
// the frame loop, the panel and the flow.
class playField : public component {
public:
    static constexpr int levelWidth = 11;
    static constexpr int levelHeight = 8;
    static constexpr int rewindBufferSize = 1024;

    playField();

    // ---- The grid ----
    int mapWidth = 13;
    int mapHeight = 9;
    int levelStartTileX = 1;
    int levelStartTileY = 0;
    int levelEndTileX = 12;
    int levelEndTileY = 8;
    std::vector<std::vector<int>> layoutRandomElements;  // wall variety, per cell
    fieldPiece* dummyBG = nullptr;                       // the backdrop a dug or kicked cell holds
    std::vector<fieldCharacter*> playerList;
    std::vector<ref<fieldPiece>> animatingObjects;  // the turn gate; a destroyed piece reads as none
    int monsterCount = 0;

    // Sizes the grid `width` columns wide, the level starting in column startX.
    void shape(int width, int startX);
    fieldPiece* cellAt(int x, int y) const { return currentLevel_[y][x]; }
    void setCell(int x, int y, fieldPiece* piece) { currentLevel_[y][x] = piece; }
    // The grid, [row][column]; it changes only through setCell, the column drops and a rewind.
    const std::vector<std::vector<fieldPiece*>>& currentLevel() const { return currentLevel_; }
    bool inLevel(int x, int y) const {
        return x >= levelStartTileX && x < levelEndTileX && y >= levelStartTileY && y < levelEndTileY;
    }
    // Forgets every piece and character (the level's tear-down destroys them).
    void clear();

    // ---- Gravity and turn order ----
    void checkColumnDrop(int column);
    fieldCharacter* tileContainsPlayer(int x, int y) const;
    bool animationsBlockPlayer() const;
    fieldCharacter* getActivePlayer(bool activeOrNot) const;
    void swapPlayer(bool isRewind);
    void addAnimating(fieldPiece& piece) { animatingObjects.emplace_back(&piece); }
    void removeAnimating(fieldPiece* piece);  // takes out one occurrence
    // Picks the dirt pictures again from their neighbours.
    void redrawDirt();

    // ---- Rewind history: a ring of records, filled by comparing the grid with its last recorded
    // copy, emptied a step at a time ----
    std::vector<std::vector<fieldPiece*>> rewindLevel;  // the grid as last recorded
    std::vector<rewindData> rewindBuffer;
    int rewindIndex = 0;
    rewindData rewindStop{-1, 0, nullptr, true};
    bool firstrewindData = false;
    bool rewindAvailable = false;
    bool rewinding = false;  // a continuous rewind runs: the pieces draw grey
    int moveCount = 0;       // of this attempt: one per recorded step, less the steps rewound

    void initRewind();
    void storeRewind(bool forced);
    void addrewindData(int x, int y, fieldPiece* pObj, bool firstItem);
    // Takes back the newest step; at the end of the history the controller's rewind ends.
    void doRewind();
    // Records what play changed since the last recording as a step of its own. Every rewind and
    // every switch begins here, so the history keeps the order in which things happened.
    void recordPending();
    // True when every change on the field is in the history (nothing waits to be recorded).
    bool historyHoldsField() const;

    // ---- The look ----
    levelStyles levelStyle = levelStyles::caves;
    graphicsStyles graphicStyle = graphicsStyles::c64;
    bool reduceFlashing = false;  // the option: bright bursts drawn dimmer
    bool fading = false;          // the level fades in from black
    float fadeLevel = 0;
    spriteList tilesC64, tilesAmiga, tilesC64Gray, tilesAmigaGray;

    bool isAmiga() const { return graphicStyle == graphicsStyles::amiga; }
    // Frame `frame` of the theme's block in the sheet of the look (grey while rewinding).
    const sprite* getTileSprite(int frame) const;

    // The level controller beside the field on its object.
    fieldController& controller() const;

private:
    std::vector<std::vector<fieldPiece*>> currentLevel_;
    mutable fieldController* controller_ = nullptr;
};

// The play field under `holder`, else the one on the object named "game"; a run without one is
// a set-up fault.
playField& findPlayField(const component& self, const sceneObject* holder = nullptr);

}  // namespace kw
