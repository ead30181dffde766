#pragma once

namespace kw {

class world;

// A stand-in main scene for trying the platform before the game exists: a camera, a few moving
// sprites, a UI button for keys, pad and mouse, and a test tone on fire.
inline constexpr const char* demoSceneName = "demoScene";

void registerDemoScene(world& w);

}  // namespace kw
