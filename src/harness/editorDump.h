#pragma once

namespace kw {

class world;
class jsonWriter;

// While the editor or the list of the player's levels is shown, writes the field `editor` into
// the open object: `board` (8 strings of 11 level-text characters), `theme`, `kind` (the palette's
// chosen character), `valid`, `problem`, `falls` (each cell that would fall as [x, y]), `par` (0
// unless proven), `message`, `proof` ("" when no proof is on show, else what it says), `progress`,
// `name` (the saved level being edited, "" for a new one) and `shelf` (the saved levels' names).
void writeEditorState(const world& w, jsonWriter& j);

}  // namespace kw
