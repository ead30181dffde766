/*
 * Prepares the level controller for play: it derives the layout and map width from the main
 * camera, shapes the play field to fit, and makes the hidden backdrop. A missing canvas, camera or
 * backgroundScript throws; the touch marker and the wipe are optional and stay null.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "effects/rewindScript.h"
#include "effects/wallpaper.h"
#include "effects/wipeScript.h"
#include "levelplay/game.h"
#include "pieces/backgroundScript.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// Depth first, each parent ahead of its children.
void collectTree(sceneObject& o, std::vector<sceneObject*>& out) {
    out.push_back(&o);
    for (auto& child : o.children()) collectTree(*child, out);
}

}  // namespace

game::game() {
    panelSprites.reserve(8);
    availableTiles_.reserve(levelWidth * levelHeight);
}

game::~game() = default;

void game::start() {
    if (!gameCanvas) throw std::logic_error("game: gameCanvas is not set");
    dontDestroyList_.clear();
    collectTree(*gameCanvas, dontDestroyList_);

    const camera* cam = mainCamera(engine());
    if (!cam) throw std::logic_error("game: the scene has no main camera");
    const double a = cam->aspect;
    const double h = cam->orthographicSize;
    // The orthographic size is half the view height, so 2 × a × h is the width in columns: 16:9 at
    // size 9 gives 32. A 4:3 view gives 24, plus one for the narrow layout.
    alternateLayout_ = a < 1.6;
    // The tolerance keeps float noise (16/9 × 9 = 16.000001) from adding a column off screen.
    int mapWidth = static_cast<int>(std::ceil(2.0 * a * h - 1e-4));
    if (alternateLayout_) ++mapWidth;
    // A camera narrower than a level (the backends letterbox such screens) still gets every
    // column the level is read into.
    mapWidth = std::max(mapWidth, levelWidth + 2);
    playField& f = field();
    // Centres the level by moving its start half the columns beyond 14: a width of 32 moves it by
    // 9.
    f.shape(mapWidth, mapWidth > 15 ? f.levelStartTileX + (mapWidth - 14) / 2 : f.levelStartTileX);

    if (touchRenderer) {
        touchSprite_ = touchRenderer->getComponent<spriteRenderer>();
        if (touchSprite_) touchSprite_->setEnabled(false);
    }

    sceneObject& dummy = engine().instantiate(backdropTemplate, nullptr);
    dummy.setActive(false);
    dummy.name = "Dummy backdrop";
    f.dummyBG = dummy.getComponent<backgroundScript>();
    if (!f.dummyBG) throw std::logic_error("game: backdropTemplate makes no backgroundScript");

    gameCanvas->setActive(false);
    pWipe_ = wipe ? wipe->getComponentInChildren<wipeScript>(true) : nullptr;
    registerInputHandlers();
}

}  // namespace kw
