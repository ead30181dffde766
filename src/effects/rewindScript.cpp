/*
 * Animates the rewind overlay: start finds the play field, the first update builds the rows from
 * its width, and every update then eases a shared offset and one offset per row towards random
 * targets before placing the pieces. killLines returns it to the unbuilt state, so the next update
 * builds again.
 */
#include "effects/rewindScript.h"

#include <stdexcept>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"
#include "playfield/playField.h"

namespace kw {

void rewindScript::start() { pField = &findPlayField(*this, gameScript); }

void rewindScript::buildRows() {
    // Set even when there is no line piece, so the build is not repeated every frame.
    rowsBuilt = true;
    for (int a = 0; a < numLines; ++a) {
        lineRows[a].clear();
        localOffset[a] = 0;
        // Zero makes the row pick a new target as soon as any time has passed.
        localNextChange[a] = 0;
        // A scene that gives no line piece shows no lines; the offsets still run.
        if (!lineTemplate) continue;
        for (int i = 0; i < pField->mapWidth; ++i) {
            sceneObject& piece = engine().instantiate(lineTemplate, &object());
            // The rows rest two units apart, at y 1, -1, -3, -5 and -7.
            piece.setPosition({static_cast<float>(i), static_cast<float>(1 - 2 * a), 0});
            auto* renderer = piece.getComponentInChildren<spriteRenderer>(true);
            if (!renderer)
                throw std::logic_error("rewindScript: lineTemplate '" + lineTemplate.name +
                                       "' has no spriteRenderer");
            lineRows[a].emplace_back(renderer);
        }
    }
}

void rewindScript::update() {
    if (!rowsBuilt) buildRows();
    const float dt = engine().time().deltaTime();

    nextOffsetChange -= dt;
    if (nextOffsetChange < 0) {
        nextOffsetChange = static_cast<float>(engine().random().range(0, 100)) / 100.0f;
        // The shared target lies between 0 and almost -2, so all rows drift down together by up to
        // one row spacing.
        desiredOffset = static_cast<float>(engine().random().range(0, 200)) / -100.0f;
    }
    // Eased once per frame, so the drift follows the frame rate, as the line flicker does.
    lineOffset += (desiredOffset - lineOffset) / 20.0f;

    for (int i = 0; i < numLines; ++i) {
        localNextChange[i] -= dt;
        if (localNextChange[i] < 0) {
            localNextChange[i] = static_cast<float>(engine().random().range(0, 100)) / 100.0f;
            // Each row also strays by up to half a unit either way, on its own timer.
            localDesired[i] = static_cast<float>(engine().random().range(-100, 100)) / 200.0f;
        }
        localOffset[i] += (localDesired[i] - localOffset[i]) / 50.0f;
        // Row 2 with a local offset of 0.25 and a shared offset of -1 sits at -3 + 0.25 - 1 =
        // -3.75.
        const float y = static_cast<float>(1 - 2 * i) + localOffset[i] + lineOffset;
        for (const ref<spriteRenderer>& line : lineRows[i]) {
            spriteRenderer* renderer = line.get();
            // Skips a piece whose reference no longer leads to a renderer.
            if (!renderer) continue;
            if (!spriteImages.empty())
                renderer->image = spriteImages[static_cast<std::size_t>(
                    engine().random().range(0, static_cast<int>(spriteImages.size())))];
            sceneObject& piece = renderer->object();
            piece.setPosition({piece.position().x, y, 0});
        }
    }
}

void rewindScript::killLines() {
    // Drops only the references; the piece objects themselves are not destroyed here.
    for (auto& row : lineRows) row.clear();
    rowsBuilt = false;
}

}  // namespace kw
