#pragma once
#include <map>
#include <string>
#include <string_view>

namespace kw {

class game;
class scene;
class sceneObject;

// What the main scene shows over or beside the play field and the level controller drives: the
// rewind-line overlay under gameCanvas, the wipe, the confirmation dialog ("pauseMenu", whose
// first text label is the question, with Yes and No buttons) and the tutorial canvas ("Panel"
// holding one inactive child "level<N>" per level with a tutorial, and the close button). Sets
// the controller's rewindEffect, wipe, pauseMenu and tutorialPanel. gameCanvas must be set.
void buildLevelOverlays(scene& s, game& controller);

// The tutorial texts by level number, from lines "N|text" ("\n" in a text breaks the line).
// Lines that do not start with a level number and a bar are skipped.
std::map<int, std::string> parseTutorials(std::string_view text);

// Where the level designer keeps the tutorial texts.
inline constexpr const char* tutorialsPath = "Levels/src/tutorials.txt";

}  // namespace kw
