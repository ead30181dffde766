/*
 * Reports the menus' state to a harness as pieces of JSON and lets it start a level. findFrontend
 * goes from the world to the game and on to the front end on its canvas; it gives null when a link
 * is absent, which the writers turn into default text. Each writer ends with a comma, so the
 * caller has to append another field after it.
 */
#include "frontend/frontendHarness.h"

#include <array>

#include "frontend/frontend.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/harnessHooks.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

// The screen's enum value is the index, so the order here has to follow staticVars::screenTypes; a
// value past the end is written as "none".
constexpr std::array<const char*, 6> screenNames = {"none", "main", "levelSelect", "credits", "options", "howToPlay"};

// Names are ours (object names), but a quote or backslash must still not break the line.
void appendQuoted(std::string& json, const std::string& text) {
    json += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        // The cast keeps bytes from 0x80 up: where char is signed they would compare as negative
        // and be dropped with the control characters.
        if (static_cast<unsigned char>(c) >= 0x20) json += c;
    }
    json += '"';
}

}  // namespace

frontend* findFrontend(const world& w) {
    const game* g = findGame(w);
    return g && g->frontendCanvas ? g->frontendCanvas->getComponent<frontend>() : nullptr;
}

void writeFrontendState(const world& w, std::string& json) {
    const frontend* f = findFrontend(w);
    const auto screen = f ? static_cast<std::size_t>(f->currentScreen) : 0;
    json += "\"screen\":";
    appendQuoted(json, screen < screenNames.size() ? screenNames[screen] : "none");
    json += ",\"selected\":";
    const sceneObject* selected = w.services.ui ? w.services.ui->selected() : nullptr;
    appendQuoted(json, selected ? selected->name : std::string());
    json += ',';
}

void writeDialogState(const world& w, std::string& json) {
    const game* g = findGame(w);
    const frontend* f = findFrontend(w);
    std::string question;
    // The quit panel wins if both are active. With neither, the question stays empty and the field
    // is still written.
    const sceneObject* dialog = f && f->quitPanel && f->quitPanel->activeInHierarchy() ? f->quitPanel
                                : g && g->pauseMenu && g->pauseMenu->activeInHierarchy() ? g->pauseMenu
                                                                                           : nullptr;
    if (dialog)
        if (const auto* label = dialog->getComponentInChildren<textLabel>()) question = label->text;
    json += "\"dialog\":";
    appendQuoted(json, question);
    json += ",\"quitRequested\":";
    json += w.services.input && w.services.input->quitRequested() ? "true" : "false";
    json += ',';
}

bool startLevelFromFrontend(world& w, int level) {
    frontend* f = findFrontend(w);
    if (!f || level < 1 || level > gameDefines::numLevels) return false;
    f->startLevelDirectly(level);
    return true;
}

}  // namespace kw
