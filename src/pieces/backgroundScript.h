#pragma once
#include "pieces/mapObject.h"

namespace kw {

// The backdrop of an empty cell. The shared hidden one (`dummyBG`) stands in every cell emptied
// during play, so a backdrop never moves, not even when a rewind restores its cell.
class backgroundScript : public mapObject {
public:
    void rewind(const rewindData&) override {}
    void modify(int x, int y) override;
    void setBlackAndWhite() override;

private:
    void showBackdrop();
};

}  // namespace kw
