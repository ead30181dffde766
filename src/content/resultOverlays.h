#pragma once

namespace kw {

class game;
class scene;

// The result card shown in the closed wipe after a win ("resultCard": labels "title", "moves",
// "par", "best") and the hint line over the play field ("hintLine": labels "line1", "line2"),
// both in the look's font. Sets the controller's resultCard and hintLine.
void buildResultOverlays(scene& s, game& controller);

}  // namespace kw
