#pragma once
#include <string>

namespace kw {

class world;
class frontend;
class jsonWriter;

// The front end of the loaded main scene (also while its canvas is hidden), or none.
frontend* findFrontend(const world& w);

// Writes the front end's dump fields into the open object: screen (the front end's
// currentScreen by name: none, main, levelSelect, credits, options, howToPlay; keys while the
// key screen is up, options while they show over a paused level; none when no front end is
// loaded) and selected (the name of the UI's selected control, empty when there is none).
void writeFrontendState(const world& w, jsonWriter& j);
// Writes display (fullscreen and fillScaling, as asked for and as the backend reports them) and
// keys (each bindable action's key by its script name) into the open object.
void writeDisplayAndKeys(const world& w, jsonWriter& j);

// Writes dialog (the question of the confirmation shown, "QUIT?", "RESTART LEVEL?" …, empty
// when none is) and quitRequested (the game has asked the platform to end the program) into the
// open object.
void writeDialogState(const world& w, jsonWriter& j);

// `--level N`: starts level N from its own chapter as its level button would, right after the
// front end's start-up (which may not have run yet). False when no front end is loaded or N is
// not 1 to 100.
bool startLevelFromFrontend(world& w, int level);

}  // namespace kw
