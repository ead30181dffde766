#pragma once

namespace kw {

class fieldPiece;

// One record of the rewind history: where a piece was before a step, or a character switch
// (yPos -1), or the stop record (xPos -1). firstObject opens a step.
struct rewindData {
    int xPos = 0;
    int yPos = 0;
    fieldPiece* pObject = nullptr;
    bool firstObject = false;
};

}  // namespace kw
