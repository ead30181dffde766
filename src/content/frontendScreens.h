#pragma once

namespace kw {

class scene;
class game;
class sceneObject;

// The front end of "kestaWennaScene", built beside the level controller (after it, so the
// controller's start-up runs first): the canvas "frontendCanvas" carrying the `frontend` script
// with the main, credits, options and how-to-play screens, the two hint panels and the
// level-select template, and the "wallpaper" object with its decals and the logo. Sets the
// controller's `frontendCanvas` and `wallpaper`.
void buildFrontendScreens(scene& s, game& controller);

// The object "wallpaper" at the top of the scene, carrying the `wallpaper` script with its decal
// template and the logo (mask "logoMask" with its background, decal template, overlay
// "logoOverlay") centred at world height logoY. In finale mode there is no wallpaper decal.
sceneObject& buildWallpaper(scene& s, bool finale, float logoY);

// Drawing order of the front end's world sprites, lowest first (the play field is never shown
// with them).
namespace frontendOrder {
inline constexpr int wallpaperDecal = -40;
inline constexpr int logoBackground = -30;
inline constexpr int logoDecal = -20;
inline constexpr int logo = -10;
}  // namespace frontendOrder

// World height of the logo's centre on the main screen: it sits above the buttons.
inline constexpr float logoCentreY = 2.5f;

}  // namespace kw
