/*
 * Builds the main scene through buildMainScene, which registerMainScene hands to the world under
 * mainSceneName. The builder makes the camera, puts the play field and the level controller on one
 * "game" object, then fills the controller's fields: templates made from the sprite library's
 * lists, sound sources, and finally the overlays and the front end. The controller is the shared
 * state, since both later builders receive it, so what they read from it has to be set before they
 * are called.
 */
#include "content/mainScene.h"

#include <array>
#include <string>

#include "content/frontendScreens.h"
#include "content/levelOverlays.h"
#include "content/templates/templates.h"
#include "effects/rewindScript.h"
#include "effects/wallpaper.h"
#include "effects/wipeScript.h"
#include "levelplay/game.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/soundSource.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

// Sound names, in sfxNum order.
constexpr std::array<const char*, game::sfxCount> effectNames = {
    "rockSlide", "rockThud", "walk1",    "walk2",   "walk3",  "kick",
    "dig",       "pop",      "confetti", "twinkle", "button", "error",
};

// Each sound gets a child object of its own, named like its clip. The caller keeps the address of
// the returned component, so the child has to live as long as the controller that plays it.
soundSource& addSound(sceneObject& parent, const char* name, bool loop) {
    auto& source = parent.createChild(name).addComponent<soundSource>();
    source.clip = sounds().get(name);
    source.loop = loop;
    return source;
}

// Asks has() first because get() throws on a missing sprite. Art fetched this way may be absent,
// and the template then receives null.
const sprite* optionalSprite(const char* name) {
    return sprites().has(name) ? &sprites().get(name) : nullptr;
}

void buildMainScene(scene& s) {
    world& w = s.engine();
    const spriteLibrary& art = sprites();

    sceneObject& cameraObject = s.createObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    cameraObject.addComponent<camera>().orthographicSize = 4.5f;

    // "game" comes before its canvas so that its frame step runs before the pieces' in a frame.
    sceneObject& gameObject = s.createObject("game");
    auto& field = gameObject.addComponent<playField>();
    auto& controller = gameObject.addComponent<game>();

    sceneObject& gameCanvas = s.createObject("gameCanvas");
    controller.gameCanvas = &gameCanvas;

    controller.touchRendererTemplate = touchMarkerTemplate(optionalSprite("touchMarker"));
    // The marker becomes a child of gameCanvas, so the canvas has to exist by now. The template is
    // stored in the controller as well as used here.
    controller.touchRenderer = &w.instantiate(controller.touchRendererTemplate, &gameCanvas);

    controller.wallTemplate = wallTemplate();
    controller.ladderTemplate = ladderTemplate();
    // Templates are built from the inside out: the explosion comes first because the monster and
    // the ghost both carry it, just as each dust is made before the rock or dirt that holds it.
    const objectTemplate explosion = explosionTemplate(art.list("explosionAmiga"), art.list("explosionC64"));
    controller.monsterTemplate = monsterTemplate(explosion);
    controller.rockTemplate =
        rockTemplate(rockDustTemplate(art.list("rockDustAmiga"), art.list("rockDustC64")));
    controller.dirtTemplate =
        dirtTemplate(dirtDustTemplate(art.list("dirtDustAmiga"), art.list("dirtDustC64")));
    controller.ghostTemplate = ghostTemplate(explosion);
    characterArt characters;
    characters.kestaFramesAmiga = art.list("kestaFramesAmiga");
    characters.wennaFramesAmiga = art.list("wennaFramesAmiga");
    characters.kestaFramesC64 = art.list("kestaFramesC64");
    characters.wennaFramesC64 = art.list("wennaFramesC64");
    characters.kestaFramesAmigaGray = art.list("kestaFramesAmigaGray");
    characters.wennaFramesAmigaGray = art.list("wennaFramesAmigaGray");
    characters.kestaFramesC64Gray = art.list("kestaFramesC64Gray");
    characters.wennaFramesC64Gray = art.list("wennaFramesC64Gray");
    characters.bubblesAmiga = art.list("bubblesAmiga");
    characters.bubblesC64 = art.list("bubblesC64");
    characters.starSprites = art.list("starSprites");
    characters.sparkle = optionalSprite("sparkleParticle");
    characters.appear = optionalSprite("appearParticle");
    controller.kestaTemplate = kestaTemplate(characters);
    controller.backdropTemplate = backdropTemplate();
    controller.bgShadowTemplate = bgShadowTemplate(art.list("shadowsAmiga"), art.list("shadowsC64"));
    controller.panelButtonTemplate = panelButtonTemplate();
    controller.panelNumberTemplate = panelNumberTemplate();
    controller.confettiCannon = confettiCannonTemplate(optionalSprite("confettiParticle"));

    field.tilesC64 = art.list("tilesC64");
    field.tilesAmiga = art.list("tilesAmiga");
    field.tilesC64Gray = art.list("tilesC64Gray");
    field.tilesAmigaGray = art.list("tilesAmigaGray");

    sceneObject& effects = gameObject.createChild("fx");
    // The index ties a source to its sfxNum value, so source 5 plays "kick". A name missing from
    // effectNames would leave a null at the end of the array, which must not reach addSound.
    for (int i = 0; i < game::sfxCount; ++i)
        controller.fxSources[i] = &addSound(effects, effectNames[i], false);
    controller.successTune = &addSound(gameObject, "success", false);

    // Needs gameCanvas, set above, because the rewind overlay goes under it.
    buildLevelOverlays(s, controller);

    buildFrontendScreens(s, controller);
}

}  // namespace

void registerMainScene(world& w) { w.registerScene(mainSceneName, buildMainScene); }

}  // namespace kw
