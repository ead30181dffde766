#pragma once
#include <vector>

#include "model/levelLayout.h"

namespace kw {

// The level being made: its cells, its theme, its edit history and the par it was proven with.
// Edits are whole-board snapshots (88 bytes), so undo and redo are exact whatever an edit did.
class editorBoard {
public:
    const levels::levelLayout& layout() const { return layout_; }
    levels::cellCode at(int x, int y) const { return layout_.at(x, y); }

    // Puts the kind in the cell; a sister already elsewhere moves here, since each sister is one
    // person. False when the cell already held it (nothing to undo).
    bool paint(int x, int y, levels::cellCode kind);
    // A drag paints many cells but counts as one edit.
    void beginStroke();
    void endStroke();
    bool inStroke() const { return inStroke_; }

    void clear();
    // Starts over from a layout, with no history; a par comes with it only if it was proven.
    void load(const levels::levelLayout& layout, int par = 0);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // The par of a proof of exactly this layout, else 0: any edit takes the mark away, and
    // undoing back to the proven layout brings it back.
    int par() const { return layout_ == provenLayout_ ? provenPar_ : 0; }
    void setProven(int par);

    int theme = 0;  // 0 caves, 1 space, 2 egypt, 3 water, 4 spooky
    static constexpr int themeCount = 5;
    // How many edits undo keeps; older ones are forgotten.
    static constexpr std::size_t historyLimit = 1000;

private:
    void remember();

    levels::levelLayout layout_;
    std::vector<levels::levelLayout> undo_;
    std::vector<levels::levelLayout> redo_;
    bool inStroke_ = false;
    bool strokeRemembered_ = false;
    levels::levelLayout provenLayout_;
    int provenPar_ = 0;
};

}  // namespace kw
