#pragma once

namespace kw {

class world;

inline constexpr const char* gameCompleteSceneName = "gameComplete";

// The game-complete scene: its camera, the celebration picture under the colour-cycling logo (a
// wallpaper in finale mode), its tune on "tune", and the `gameComplete` script that returns to
// the main scene on a press after five seconds. Registering it replaces any earlier builder of
// that name.
void registerGameCompleteScene(world& w);

}  // namespace kw
