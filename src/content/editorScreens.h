#pragma once

namespace kw {

class frontend;
class game;
class sceneObject;

// The editor's screens on the front end's canvas, hidden until MAKE: "editorScreen" (the board,
// the palette, the tools and the PROVE panel, carrying the `editorScreen` script) and
// "myLevelsScreen" (the list of the player's levels, carrying `myLevelsScreen`). Sets the front
// end's fields for both.
void buildEditorScreens(sceneObject& canvasObject, frontend& f, game& controller);

}  // namespace kw
