#pragma once
#include <array>

#include "pieces/mapObject.h"

namespace kw {

// A ladder: its shape (open or closed ends, a platform on top) follows the ladders and walls
// directly above and below it.
class ladderScript : public mapObject {
public:
    // Ladder shapes; the frame is the value + 10.
    enum ladderTypes {
        closedBoth = 0,
        closedTopOpenBottom,
        normal,
        closedBottom,
        platformOpenBottom,
        platformClosedBottom
    };

    // By index: bit 0 ladder above, bit 1 ladder below, bit 2 wall above (or the top row),
    // bit 3 wall below. Entries 5, 7, 10 and 11 cannot occur.
    const std::array<ladderTypes, 13> ladderSprites{platformClosedBottom,
                                                    closedBottom,
                                                    platformOpenBottom,
                                                    normal,
                                                    closedBottom,
                                                    normal,
                                                    normal,
                                                    normal,
                                                    platformOpenBottom,
                                                    normal,
                                                    normal,
                                                    normal,
                                                    closedBottom};

    void modify(int x, int y) override;
    void setBlackAndWhite() override;
};

}  // namespace kw
