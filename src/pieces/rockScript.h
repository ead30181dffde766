#pragma once
#include "pieces/mapObject.h"
#include "platform/core/easing.h"
#include "platform/core/objectTemplate.h"

namespace kw {

// A rock: falls when nothing holds it and slides one cell when a character pushes it. The play
// field keeps the rock in its old cell until the slide is over; then the two columns settle,
// the one it left first.
class rockScript : public mapObject {
public:
    static constexpr float slideTime = 0.2f;
    // 3s² − 2s³ over s = time / slideTime: flat at both ends.
    static constexpr easingCurve slideCurve = easingCurve::easeInOut;

    bool slidingLeft = false;
    objectTemplate dust;  // the landing puff: carries a rockDustScript
    float slideDelay = 0;
    int fromCol = 0;
    int toCol = 0;

    bool doesFall() override { return true; }
    void animateObject() override;
    void modify(int x, int y) override;
    void setBlackAndWhite() override;

    // to is from ± 1, and cell (to, the rock's row) is empty.
    void startSlide(int from, int to);

private:
    void slideStep();
    void land();

    // The frame of the push; the slide moves from the next frame on, whichever of the rock and
    // the pushing character takes its frame step first.
    long slideStartFrame_ = -1;
};

}  // namespace kw
