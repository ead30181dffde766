#pragma once

namespace kw {

class world;

inline constexpr const char* mainSceneName = "kestaWennaScene";

// The main scene: the level controller "game" with every editor-set field and template, its
// play-field canvas "gameCanvas" (touch marker and rewind overlay below it), the wipe, the
// confirmation dialog, the tutorial canvas, the main camera, the front end's canvas and the
// wallpaper.
void registerMainScene(world& w);

// The five theme scenes ("caves" … "spooky"), each with its looping tune on "tune", and the
// "gameComplete" scene.
void registerThemeScenes(world& w);

}  // namespace kw
