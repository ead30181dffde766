#include "editor/editorBoard.h"

namespace kw {

using levels::cellCode;

bool editorBoard::paint(int x, int y, cellCode kind) {
    if (x < 0 || y < 0 || x >= levels::levelWidth || y >= levels::levelHeight || layout_.at(x, y) == kind)
        return false;
    remember();
    if (kind == cellCode::kesta || kind == cellCode::wenna)
        for (cellCode& c : layout_.cells)
            if (c == kind) c = cellCode::blank;
    layout_.set(x, y, kind);
    return true;
}

void editorBoard::beginStroke() {
    inStroke_ = true;
    strokeRemembered_ = false;
}

void editorBoard::endStroke() { inStroke_ = false; }

// Called before a change: the layout as it was goes on the undo list, once per stroke.
void editorBoard::remember() {
    if (inStroke_ && strokeRemembered_) return;
    strokeRemembered_ = inStroke_;
    undo_.push_back(layout_);
    if (undo_.size() > historyLimit) undo_.erase(undo_.begin());
    redo_.clear();
}

void editorBoard::clear() {
    if (layout_ == levels::levelLayout{}) return;
    remember();
    layout_ = {};
}

void editorBoard::load(const levels::levelLayout& layout, int par) {
    layout_ = layout;
    undo_.clear();
    redo_.clear();
    inStroke_ = false;
    provenLayout_ = layout;
    provenPar_ = par;
}

namespace {

// One step through the history: the layout now goes on `to`, the last of `from` comes back.
bool stepHistory(std::vector<levels::levelLayout>& from, std::vector<levels::levelLayout>& to,
                 levels::levelLayout& now) {
    if (from.empty()) return false;
    to.push_back(now);
    now = from.back();
    from.pop_back();
    return true;
}

}  // namespace

bool editorBoard::undo() { return stepHistory(undo_, redo_, layout_); }

bool editorBoard::redo() { return stepHistory(redo_, undo_, layout_); }

void editorBoard::setProven(int par) {
    provenLayout_ = layout_;
    provenPar_ = par;
}

}  // namespace kw
