/*
 * Reports the front end's screen, selection, dialog, display options and key bindings as JSON
 * fields, and starts a level on request. Both the writers and startLevelFromFrontend reach the
 * front end through findFrontend, which goes by way of the game object, so each has to cope with a
 * null result. The writers add fields to an object the caller has already opened.
 */
#include "harness/frontendHarness.h"

#include <array>

#include "frontend/frontend.h"
#include "frontend/optionKeys.h"
#include "harness/inputNames.h"
#include "harness/jsonWriter.h"
#include "harness/levelDump.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/displayOptions.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

// Indexed by the value of currentScreen(), so the order must follow that enum; index 0 also serves
// when there is no front end.
constexpr std::array<const char*, 8> screenNames = {"none",    "main",      "levelSelect", "credits",
                                                    "options", "howToPlay", "editor",      "myLevels"};

}  // namespace

frontend* findFrontend(const world& w) {
    const game* g = findGame(w);
    return g && g->frontendCanvas ? g->frontendCanvas->getComponent<frontend>() : nullptr;
}

void writeFrontendState(const world& w, jsonWriter& j) {
    const frontend* f = findFrontend(w);
    const auto screen = f ? static_cast<std::size_t>(f->currentScreen()) : 0;
    // The key screen stands in for the options; the options also show over a paused level.
    const char* shown = screen < screenNames.size() ? screenNames[screen] : "none";
    // The order of these two overrides matters: keysOpen() is tested last, so "keys" wins when
    // both hold.
    if (f && f->optionsOverLevel()) shown = "options";
    if (f && f->keysOpen()) shown = "keys";
    j.field("screen", shown);
    const sceneObject* selected = w.services.ui ? w.services.ui->selected() : nullptr;
    j.field("selected", selected ? std::string_view(selected->name) : std::string_view());
}

void writeDisplayAndKeys(const world& w, jsonWriter& j) {
    const displayOptions* found = w.findService<displayOptions>();
    // Without a registered displayOptions service the defaults are written, so both display fields
    // are present either way.
    const displayOptions display = found ? *found : displayOptions{};
    j.key("display").beginObject();
    j.field("fullscreen", display.fullscreen);
    j.field("fillScaling", display.fillScaling);
    j.endObject();
    j.key("keys").beginObject();
    // With no input system the loop is skipped and "keys" stays an empty object.
    if (const inputSystem* input = w.services.input)
        for (std::size_t i = 0; i < boundActionCount; ++i)
            j.field(optionKeys::actionNames[i],
                    keyNames[static_cast<std::size_t>(input->bindings().keyOf(boundAction(i)))]);
    j.endObject();
}

void writeDialogState(const world& w, jsonWriter& j) {
    const game* g = findGame(w);
    const frontend* f = findFrontend(w);
    std::string question;
    // The quit panel is tested first and wins if the pause menu is active as well.
    // activeInHierarchy() also rules out a panel whose parent is hidden.
    const sceneObject* dialog = f && f->quitPanel && f->quitPanel->activeInHierarchy()   ? f->quitPanel
                                : g && g->pauseMenu && g->pauseMenu->activeInHierarchy() ? g->pauseMenu
                                                                                         : nullptr;
    if (dialog)
        if (const auto* label = dialog->getComponentInChildren<textLabel>()) question = label->text;
    j.field("dialog", question);
    j.field("quitRequested", w.services.input && w.services.input->quitRequested());
}

bool startLevelFromFrontend(world& w, int level) {
    frontend* f = findFrontend(w);
    // Levels count from 1, so 0 is refused just as numLevels + 1 is, before anything is started.
    if (!f || level < 1 || level > gameDefines::numLevels) return false;
    f->startLevelDirectly(level);
    return true;
}

}  // namespace kw
