#pragma once
#include <array>
#include <vector>

#include "effects/gamePalette.h"
#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "playfield/fieldCodes.h"

namespace kw {

class sceneObject;
class spriteRenderer;
class spriteMask;

// The level controller carried a placeholder class of this name while this one was written; the
// inline namespace gives ours a link name of its own, so the two could never be mixed up by the
// linker. Code names it kw::wallpaper either way.
inline namespace effectsWallpaper {

// Behind the front-end screens: a field of decals that drifts right and down and wraps around the
// view, its picture and background colour showing a theme; and inside the logo, a smaller field
// clipped by a sprite mask whose decals and background cycle through the sisters' colours.
// Holds no game state. Without a wallpaper decal it runs in finale mode: the logo field only, and
// the camera is never touched.
class wallpaper : public script {
public:
    static constexpr float secondsPerColourChange = 5.0f;
    static constexpr int decalsPerLine = 6;
    static constexpr int decalRows = 4;

    // ---- Editor-set ----
    const sprite* caveTexture = nullptr;
    const sprite* spaceTexture = nullptr;
    const sprite* egyptTexture = nullptr;
    const sprite* waterTexture = nullptr;
    const sprite* spookyTexture = nullptr;
    const sprite* starTexture = nullptr;
    spriteRenderer* wallpaperDecal = nullptr;  // template decal of the wallpaper; none: finale mode
    spriteRenderer* logoDecal = nullptr;       // template decal of the logo (required)
    spriteRenderer* logoBG = nullptr;          // the logo's background (required)
    spriteMask* logoMask = nullptr;  // clips the logo decals; its bounds are the logo area (required)

    // ---- Set at the first run ----
    float cameraWidth = 0;
    float cameraHeight = 0;
    std::vector<spriteRenderer*> decalList;
    std::vector<spriteRenderer*> logoDecalList;
    float xSpacing = 0, ySpacing = 0;  // of the last pattern made: the logo's after the first run
    float wallpaperXSpacing = 0, wallpaperYSpacing = 0;
    bool isFinale = false;

    float logoFadeCounter = 0;                       // seconds into the logo's colour cycle
    levelStyles shownStyle = levelStyles::frontend;  // the theme last asked for

    // Background colour per levelStyles value, caves … frontend.
    const std::array<gamePalette::colours, 6> wallpaperColours{gamePalette::blue,     gamePalette::teal,
                                                               gamePalette::brown,    gamePalette::lightBlue,
                                                               gamePalette::darkGrey, gamePalette::red};
    const std::array<colour, 4> starColours{gamePalette::getColour(gamePalette::kestaBlue16Bit),
                                            gamePalette::getColour(gamePalette::wennaYellow16Bit),
                                            gamePalette::getColour(gamePalette::teal),
                                            gamePalette::getColour(gamePalette::yellow)};
    const std::array<colour, 4> logoColours{gamePalette::getColour(gamePalette::wennaYellow16Bit),
                                            gamePalette::getColour(gamePalette::kestaBlue16Bit),
                                            gamePalette::getColour(gamePalette::yellow),
                                            gamePalette::getColour(gamePalette::teal)};

    // Pictures and colours of a theme; any value outside caves … spooky takes the star on red.
    void changeWallpaper(levelStyles style);

    // Builds both patterns; throws std::logic_error when the logo decal, background or mask is not set.
    void start() override;
    // Drift, and the logo colours while the logo is shown.
    void update() override;

private:
    void createWallpaperPattern(const spriteRenderer& decal, float width, float height, int perLine, int rows,
                                std::vector<spriteRenderer*>& dList, sceneObject& t);
    void setLogoColours();
    const sprite* textureOf(levelStyles style) const;
};

}  // namespace effectsWallpaper
}  // namespace kw
