/*
 * Makes the templates for the level's pieces and the effects they throw off. Most pieces go
 * through pieceTemplate, which adds a renderer and the piece's script, links the two and then runs
 * a dressing for the fields special to that piece. Effects with a sprite list per look go through
 * effectTemplate. A template that a piece spawns from is built first and copied into the piece's
 * dressing, so it travels with the piece and each new object receives its own copy of the field.
 */
#include "characters/player.h"
#include "content/templates/templates.h"
#include "effects/bubbleScript.h"
#include "effects/dirtDustScript.h"
#include "effects/explosionScript.h"
#include "effects/rockDustScript.h"
#include "pieces/backgroundScript.h"
#include "pieces/bgShadow.h"
#include "pieces/dirtScript.h"
#include "pieces/ghostScript.h"
#include "pieces/ladderScript.h"
#include "pieces/monsterScript.h"
#include "pieces/rockScript.h"
#include "pieces/wallScript.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// One object: a spriteRenderer and the piece, its tileType and renderer set; `dress` sets the
// piece's own editor-set fields.
template <class piece, class dressing>
objectTemplate pieceTemplate(const char* name, tileTypes type, int sortingOrder, dressing dress) {
    // Everything is captured by value, since the function outlives this call. The captured
    // dressing is const inside it, so it must be callable without changing its own state.
    return {name, [type, sortingOrder, dress](sceneObject& o) {
                auto& renderer = o.addComponent<spriteRenderer>();
                renderer.sortingOrder = sortingOrder;
                // The renderer is added before the piece so that its address can be stored in it.
                // The dressing runs last, when tileType and spriteRenderer are already set, and
                // could therefore override them.
                auto& made = o.addComponent<piece>();
                made.tileType = type;
                made.spriteRenderer = &renderer;
                dress(made);
            }};
}

// For pieces with no fields of their own to set: the dressing does nothing.
template <class piece>
objectTemplate pieceTemplate(const char* name, tileTypes type, int sortingOrder) {
    return pieceTemplate<piece>(name, type, sortingOrder, [](piece&) {});
}

template <class effect>
objectTemplate effectTemplate(const char* name, const spriteList& amiga, const spriteList& c64) {
    // The parameters are references, but the capture copies the lists, so the caller's may go
    // away. The renderer starts with no sprite and draws at the dust order, whichever effect it
    // is.
    return {name, [amiga, c64](sceneObject& o) {
                o.addComponent<spriteRenderer>(nullptr, playFieldOrder::dust);
                auto& made = o.addComponent<effect>();
                made.amigaSprites = amiga;
                made.c64Sprites = c64;
            }};
}

}  // namespace

objectTemplate wallTemplate() {
    return pieceTemplate<wallScript>("wall", tileTypes::wall, playFieldOrder::wall);
}

// The sorting order is a plain 1 here, not a playFieldOrder name, so a change to those constants
// has to be checked against it.
objectTemplate ladderTemplate() { return pieceTemplate<ladderScript>("ladder", tileTypes::ladder, 1); }

// The explosion is copied into the dressing and from there into each monster. The ghost is built
// the same way.
objectTemplate monsterTemplate(const objectTemplate& explosion) {
    return pieceTemplate<monsterScript>("monster", tileTypes::monster, playFieldOrder::enemy,
                                        [explosion](monsterScript& m) { m.explosion = explosion; });
}

objectTemplate rockTemplate(const objectTemplate& dust) {
    return pieceTemplate<rockScript>("rock", tileTypes::rock, playFieldOrder::rock,
                                     [dust](rockScript& r) { r.dust = dust; });
}

objectTemplate dirtTemplate(const objectTemplate& dirtParticles) {
    return pieceTemplate<dirtScript>("dirt", tileTypes::dirt, playFieldOrder::dirt,
                                     [dirtParticles](dirtScript& d) { d.dirtParticles = dirtParticles; });
}

objectTemplate ghostTemplate(const objectTemplate& explosion) {
    return pieceTemplate<ghostScript>("ghost", tileTypes::ghost, playFieldOrder::enemy,
                                      [explosion](ghostScript& g) { g.explosion = explosion; });
}

// One player object carries the frames of both kesta and wenna, in each look and in gray. The
// nested templates are made once, outside the dressing, and every player made from this template
// gets copies of them.
objectTemplate kestaTemplate(const characterArt& art) {
    objectTemplate bubble = effectTemplate<bubbleScript>("bubble", art.bubblesAmiga, art.bubblesC64);
    // A star is a bare renderer without sprite or script. Its pictures reach the player
    // separately, as starSprites.
    objectTemplate star{
        "star", [](sceneObject& o) { o.addComponent<spriteRenderer>(nullptr, playFieldOrder::star); }};
    objectTemplate sparkle = starSparkleTemplate(art.sparkle);
    objectTemplate appear = starBurstTemplate(art.appear);
    // The whole art struct is captured by value, so the caller's local copy may end before a
    // player is made.
    return pieceTemplate<player>("kesta", tileTypes::kesta, playFieldOrder::character,
                                 [art, bubble, star, sparkle, appear](player& p) {
                                     p.kestaFramesAmiga = art.kestaFramesAmiga;
                                     p.wennaFramesAmiga = art.wennaFramesAmiga;
                                     p.kestaFramesC64 = art.kestaFramesC64;
                                     p.wennaFramesC64 = art.wennaFramesC64;
                                     p.kestaFramesAmigaGray = art.kestaFramesAmigaGray;
                                     p.wennaFramesAmigaGray = art.wennaFramesAmigaGray;
                                     p.kestaFramesC64Gray = art.kestaFramesC64Gray;
                                     p.wennaFramesC64Gray = art.wennaFramesC64Gray;
                                     p.bubbleTemplate = bubble;
                                     p.starSprites = art.starSprites;
                                     p.starTemplate = star;
                                     p.starParticleTemplate = sparkle;
                                     p.appearTemplate = appear;
                                 });
}

// The backdrop counts as a blank tile, though it is built like any other piece.
objectTemplate backdropTemplate() {
    return pieceTemplate<backgroundScript>("backdrop", tileTypes::blank, playFieldOrder::backdrop);
}

// Built by hand rather than with pieceTemplate, so no tile type or renderer link is set, and the
// sorting order stays at the renderer's default. The Amiga list goes into the field without a
// suffix.
objectTemplate bgShadowTemplate(const spriteList& shadowsAmiga, const spriteList& shadowsC64) {
    return {"shadow", [shadowsAmiga, shadowsC64](sceneObject& o) {
                o.addComponent<spriteRenderer>();
                auto& shadow = o.addComponent<bgShadow>();
                shadow.spriteImages = shadowsAmiga;
                shadow.spriteImagesC64 = shadowsC64;
            }};
}

objectTemplate rockDustTemplate(const spriteList& amiga, const spriteList& c64) {
    return effectTemplate<rockDustScript>("rockDust", amiga, c64);
}

// Shares the dust's sorting order, as effectTemplate gives it to every effect.
objectTemplate explosionTemplate(const spriteList& amiga, const spriteList& c64) {
    return effectTemplate<explosionScript>("explosion", amiga, c64);
}

objectTemplate dirtDustTemplate(const spriteList& amiga, const spriteList& c64) {
    return effectTemplate<dirtDustScript>("dirtDust", amiga, c64);
}

}  // namespace kw
