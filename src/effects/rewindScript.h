#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/objectTemplate.h"
#include "platform/render/sprite.h"

namespace kw {

class playField;
class sceneObject;
class spriteRenderer;

// The overlay shown while rewinding runs: five rows of line pieces, one per play-field column,
// that flicker between random images and drift up and down. It runs only while its object is
// active (the level controller activates it exactly while rewinding) and only reads the
// play field. Its pieces lie under the play field's canvas, so the level's tear-down destroys
// them; killLines then makes the next run build fresh rows.
class rewindScript : public script {
public:
    static constexpr int numLines = 5;

    objectTemplate lineTemplate;  // one line piece with a spriteRenderer
    spriteList spriteImages;      // what a line piece can show
    sceneObject* gameScript = nullptr;
    playField* pField = nullptr;

    // Row pieces; the rows are built on the first active frame after construction or killLines.
    std::array<std::vector<ref<spriteRenderer>>, numLines> lineRows;
    bool rowsBuilt = false;
    std::array<float, numLines> localOffset{}, localDesired{}, localNextChange{};
    float lineOffset = 0, desiredOffset = 0, nextOffsetChange = 0;

    void start() override;
    void update() override;

    // Forgets the pieces (the tear-down destroys them).
    void killLines();

private:
    void buildRows();
};

}  // namespace kw
