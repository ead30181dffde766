/*
 * Fills two areas with staggered grids of sprite copies and keeps them moving. start() builds both
 * grids from template sprites, and update() shifts the copies, moving those that pass the right or
 * bottom limit back by one period. The spacing members hold whichever grid was built last, so the
 * wallpaper must be built first and its spacing saved before the logo grid overwrites it.
 */
#include "effects/wallpaper.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"

namespace kw {
inline namespace effectsWallpaper {

namespace {

colour mix(const colour& a, const colour& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a};
}

// One step of the drift: right by a spacing every 3 s, down by one every 5 s, wrapping by one
// pattern period so the field never shows a seam.
void drift(spriteRenderer& decal, float dx, float dy, float wrapRight, float periodX, float wrapBottom,
           float periodY) {
    vec3 p = decal.object().localPosition;
    p.x += dx;
    // Subtracting a period, rather than setting a fixed position, keeps the overshoot, so the
    // copies stay evenly spaced. With width 10 and 6 copies per line the spacing is 2, the limit 6
    // and the period 12: a copy reaching 6.1 goes on at -5.9.
    if (p.x >= wrapRight) p.x -= periodX;
    p.y += dy;
    if (p.y <= wrapBottom) p.y += periodY;
    p.z = 0;
    decal.object().localPosition = p;
}

}  // namespace

void wallpaper::start() {
    if (!logoDecal) throw std::logic_error("wallpaper: logoDecal is not set");
    if (!logoBG) throw std::logic_error("wallpaper: logoBG is not set");
    if (!logoMask) throw std::logic_error("wallpaper: logoMask is not set");
    const camera* cam = mainCamera(engine());
    if (!cam) throw std::logic_error("wallpaper: the scene has no main camera");

    cameraWidth = 2 * cam->orthographicSize * cam->aspect;
    cameraHeight = 2 * cam->orthographicSize;

    if (wallpaperDecal)
        createWallpaperPattern(*wallpaperDecal, cameraWidth, cameraHeight, decalsPerLine, decalRows,
                               decalList, object());
    else
        isFinale = true;
    wallpaperXSpacing = xSpacing;
    wallpaperYSpacing = ySpacing;

    const worldRect area = logoMask->bounds();
    createWallpaperPattern(*logoDecal, area.width(), area.height(), decalsPerLine, decalRows, logoDecalList,
                           object());

    changeWallpaper(levelStyles::frontend);
}

void wallpaper::createWallpaperPattern(const spriteRenderer& decal, float width, float height, int perLine,
                                       int rows, std::vector<spriteRenderer*>& dList, sceneObject& t) {
    // The top row starts at the upper edge: the wallpaper is centred on 0, the logo field on the
    // height of its mask.
    float y = &decal == wallpaperDecal ? height / 2 : logoMask->bounds().centreY() + height / 2;
    // The grid spans the size from edge to edge, hence the division by one less than the count;
    // both counts must be above 1. Height 9 with 4 rows gives 3.
    ySpacing = height / static_cast<float>(rows - 1);
    xSpacing = width / static_cast<float>(perLine - 1);
    for (int r = 0; r < rows; ++r) {
        // Odd rows are shifted half a spacing to the right, which puts their first copy exactly on
        // the wrap limit.
        float x = width / 2 + (r % 2 == 1 ? xSpacing / 2 : 0);
        for (int i = 0; i < perLine; ++i) {
            sceneObject& copy = t.createChild(decal.object().name);
            copy.localScale = decal.object().localScale;
            copy.localPosition = {x, y, 0};
            auto& renderer = copy.addComponent<spriteRenderer>(decal.image, decal.sortingOrder);
            renderer.tint = decal.tint;
            renderer.masking = decal.masking;
            dList.push_back(&renderer);
            x -= xSpacing;
        }
        y -= ySpacing;
    }
    decal.object().destroy();
}

void wallpaper::update() {
    const float dt = engine().time().deltaTime();
    const float dx = dt / 3 * wallpaperXSpacing, dy = dt / -5 * wallpaperYSpacing;
    for (spriteRenderer* decal : decalList)
        drift(*decal, dx, dy, wallpaperXSpacing / 2 + cameraWidth / 2, wallpaperXSpacing + cameraWidth,
              -cameraHeight / 2 - wallpaperYSpacing / 2, wallpaperYSpacing + cameraHeight);

    // While the mask is hidden the logo field stands still and its colour clock stops as well.
    if (!logoMask->object().activeInHierarchy()) return;

    // The logo field is laid out and wrapped about x = 0; only its height follows the mask.
    const worldRect area = logoMask->bounds();
    const float w = area.width(), h = area.height(), cy = area.centreY();
    const float ldx = dt / 3 * xSpacing, ldy = dt / -5 * ySpacing;
    for (spriteRenderer* decal : logoDecalList)
        drift(*decal, ldx, ldy, xSpacing / 2 + w / 2, w + xSpacing, cy - h / 2 - ySpacing / 2, h + ySpacing);

    setLogoColours();
}

const sprite* wallpaper::textureOf(levelStyles style) const {
    switch (style) {
        case levelStyles::caves:
            return caveTexture;
        case levelStyles::space:
            return spaceTexture;
        case levelStyles::egypt:
            return egyptTexture;
        case levelStyles::water:
            return waterTexture;
        case levelStyles::spooky:
            return spookyTexture;
        default:
            return starTexture;
    }
}

void wallpaper::changeWallpaper(levelStyles style) {
    shownStyle = style;
    const sprite* picture = textureOf(style);
    auto index = static_cast<std::size_t>(style);
    if (index >= wallpaperColours.size()) index = static_cast<std::size_t>(levelStyles::frontend);
    const colour theme = gamePalette::getColour(wallpaperColours[index]);
    if (!isFinale)
        if (camera* cam = mainCamera(engine())) cam->backgroundColour = theme;
    // The decals take the theme colour at 80 percent brightness, so they show as darker shapes on
    // the background.
    const colour shade{0.8f * theme.r, 0.8f * theme.g, 0.8f * theme.b, 1};
    for (spriteRenderer* decal : decalList) {
        decal->image = picture;
        decal->tint = shade;
    }
}

void wallpaper::setLogoColours() {
    // Four colours of 5 seconds make a 20 second cycle, and fmod keeps the counter below it.
    const float cycle = static_cast<float>(starColours.size()) * secondsPerColourChange;
    logoFadeCounter = std::fmod(logoFadeCounter + engine().time().deltaTime(), cycle);
    const auto i = static_cast<std::size_t>(logoFadeCounter / secondsPerColourChange) % starColours.size();
    const std::size_t next = (i + 1) % starColours.size();
    colour a = starColours[i], b = logoColours[i];
    // f is above 0 just in the last second of a colour's turn. At 9.25 seconds i is 1 and f is
    // 4.25 - 4 = 0.25, so both colours are a quarter of the way to entry 2.
    const float f = std::fmod(logoFadeCounter, secondsPerColourChange) - (secondsPerColourChange - 1);
    if (f > 0) {
        a = mix(a, starColours[next], f);
        b = mix(b, logoColours[next], f);
    }
    for (spriteRenderer* decal : logoDecalList) decal->tint = a;
    logoBG->tint = b;
}

}  // namespace effectsWallpaper
}  // namespace kw
