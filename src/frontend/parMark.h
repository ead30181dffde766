#pragma once

namespace kw {

class sceneObject;

// The small mark beside a level's tick for a level won in par with no hint: a yellow star glyph
// to the tick's right, in the look's font (the level select keeps every label in it).
void addParMark(sceneObject& tick);

}  // namespace kw
