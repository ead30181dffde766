#pragma once
// A level world with everything the player touches: the input system and UI behind the real
// handlers, the real panel templates, the dialog, tutorial canvas, wipe and rewind-line overlay.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "characters/player.h"
#include "content/levelOverlays.h"
#include "content/templates/templates.h"
#include "levelplay/levelWorld.h"
#include "platform/audio/soundSource.h"
#include "platform/core/frameTime.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/uiSystem.h"

namespace kw::playTest {

struct playWorld {
    levelTest::levelWorld lw;
    inputSystem input;
    uiSystem ui{lw.w};

    explicit playWorld(float aspect = 2.0f, game::graphicsStyles style = game::graphicsStyles::c64,
                       float successSeconds = 0.5f)
        : lw(aspect, successSeconds) {
        lw.w.services.input = &input;
        lw.w.services.ui = &ui;
        input.setUi(&ui);
        game& g = lw.controller();
        g.field().graphicStyle = style;
        g.panelButtonTemplate = panelButtonTemplate();
        g.panelNumberTemplate = panelNumberTemplate();
        buildLevelOverlays(g.object().owningScene(), g);
    }

    game& g() const { return lw.controller(); }
    player* character(int i) const { return lw.character(i); }

    // One displayed frame as the backends run it: input first, then the step.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            input.flush();
            lw.w.step();
        }
    }
    // Starts the level and runs until nothing holds up a move (entrance stars and pauses included).
    void play(int number, std::string_view text, game::levelStyles style = game::levelStyles::caves) {
        lw.putLevel(number, levelTest::levelBytes(text));
        lw.startLevel(number, style);
        frame(4);
        rest();
    }
    void rest(int limit = 900) {
        for (int i = 0; i < limit && busy(); ++i) frame();
    }
    bool busy() const {
        for (const auto& piece : g().field().animatingObjects)
            if (piece) return true;
        for (player* p : playersOn(g().field()))
            if (p->currentAnimation != mapObject::animationTypes::idle || p->isAutowalking()) return true;
        return false;
    }

    void hold(gameButton b) { input.gameButtonDown(b); }
    void letGo(gameButton b) { input.gameButtonUp(b); }
    // Down for `frames` frames, then up; the release reaches the game with the next frame.
    void press(gameButton b, int frames = 1) {
        hold(b);
        frame(frames);
        letGo(b);
    }
    // Down for one frame, up for the next.
    void tapKey(gameButton b) {
        press(b);
        frame();
    }
    // The centre of the panel icon of that type (a panelIcon::panelIconType).
    vec2 icon(int type) const {
        for (const game::panelData& at : g().panelPositions)
            if (at.type == type) return at.pos;
        ADD_FAILURE() << "the panel has no icon of type " << type;
        return {};
    }
    // A key tap of the move action, then everything it causes.
    void step(gameButton direction) {
        press(direction);
        frame();
        rest();
        frame();  // the running frame that records the move
    }

    vec2 pixelOf(vec2 worldPoint) const {
        return mainCamera(lw.w)->worldToScreen({worldPoint.x, worldPoint.y, 0});
    }
    void pressAt(vec2 worldPoint) { input.pointerDown(mousePointerId, pixelOf(worldPoint)); }
    void releaseAt(vec2 worldPoint) { input.pointerUp(mousePointerId, pixelOf(worldPoint)); }
    // Press on the centre of a play-field cell, release on the next frame.
    void tap(int column, int row) {
        const vec2 at{static_cast<float>(column), static_cast<float>(-row)};
        pressAt(at);
        frame();
        releaseAt(at);
        frame();
    }

    bool sounded(game::sfxNum fx) const { return lw.fx(fx).isPlaying(); }
    void quiet() {
        for (soundSource* s : g().fxSources) s->stop();
    }
};

// A level of one row (3) over a floor of wall across row 4, and its bottom row (7) below the floor,
// where a monster out of everyone's reach keeps the level from being won.
inline std::string overAFloor(std::string_view row, std::string_view bottom = "...........") {
    return "...........\n...........\n...........\n" + std::string(row) +
           "\n###########\n...........\n...........\n" + std::string(bottom);
}

inline std::string imageName(const spriteRenderer* r) { return r && r->image ? r->image->name : "none"; }

}  // namespace kw::playTest
