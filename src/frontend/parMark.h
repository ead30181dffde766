#pragma once

namespace kw {

class sceneObject;

// The small mark on a level's tick for a level won in par with no hint: a yellow star glyph on a
// dark square at the tick's top right corner, in the look's font (the level select keeps every
// label in it).
void addParMark(sceneObject& tick);

}  // namespace kw
