
/*
 * Switches between the front end's screens, tracks the selected control, handles modal panels and
 * starts levels. Buttons only set pendingScreen; update compares it with currentScreen_ each frame
 * and performs the change when they differ. Level starts end in enterLevel, which hides the front
 * end and resets currentScreen_ to none, so that the next switch after the level is seen as a
 * change. Selection goes through selectControl, which keeps selectedButton and the UI system in
 * step.
 */
#include "frontend/editorScreen.h"
#include "frontend/frontend.h"
#include "frontend/myLevelsScreen.h"
#include "levelplay/game.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "platform/audio/soundSource.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

sceneObject* firstButtonIn(const sceneObject& o) {
    button* b = o.getComponentInChildren<button>(true);
    return b ? &b->object() : nullptr;
}

// The ancestor itself counts as inside; a null object does not.
bool isInside(const sceneObject* o, const sceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

// Takes the first chapter whose last level is not below the given one, which relies on the table
// being in ascending order. A number past the end gives the last chapter.
int chapterOfLevel(int level) {
    for (int c = 0; c < numChapters; ++c)
        if (level <= chapterTable::chapterInfo[c][chapterTable::lastLevel]) return c;
    return numChapters - 1;
}

void frontend::update() {
    keepSelectionInPanel();
    stepOverLevel();
    stepKeyScreen();
    switchScreen();
}

void frontend::switchScreen() {
    camera* cam = mainCamera(engine());
    // Set before the early returns, so it also holds while a level runs.
    if (cam) cam->clear = clearMode::solidColour;
    if (pGame->gameIsRunning()) return;
    const staticVars::screenTypes pending = staticVarsOf(engine()).pendingScreen;
    if (currentScreen_ == pending) return;

    if (cam) cam->object().setPosition({0, 0, -10});
    // None is the state after enterLevel stopped the music, so the title tune starts again here;
    // moves between menu screens leave it playing.
    if (currentScreen_ == staticVars::none) {
        titleTune->volume = staticVarsOf(engine()).getMusicVolume();
        titleTune->play();
    }

    const bool toMain = pending == staticVars::main;
    mainScreen->setActive(toMain);
    logoMask->setActive(toMain);
    logoOverlay->setActive(toMain);
    creditsScreen->setActive(pending == staticVars::credits);
    howToPlayScreen->setActive(pending == staticVars::howToPlay);
    optionsScreen->setActive(pending == staticVars::options);
    if (editorScreenObject) editorScreenObject->setActive(pending == staticVars::editor);
    if (myLevelsScreenObject) myLevelsScreenObject->setActive(pending == staticVars::myLevels);

    switch (pending) {
        case staticVars::main:
            pWallpaper->changeWallpaper(game::levelStyles::frontend);
            // Coming back to the main screen selects the button that led to the screen just left,
            // or PLAY when there is no such button.
            newButton = currentScreen_ == staticVars::howToPlay ? buttonHowToPlay
                        : currentScreen_ == staticVars::options ? buttonOptions
                        : currentScreen_ == staticVars::credits ? buttonCredits
                        : currentScreen_ == staticVars::editor || currentScreen_ == staticVars::myLevels
                            ? buttonMake
                            : buttonPlayGame;
            break;
        case staticVars::levelSelect:
            // Sets newButton itself.
            loadLevelSelect();
            break;
        case staticVars::credits:
            newButton = buttonCreditsBack;
            break;
        case staticVars::options:
            newButton = buttonOptionsBack;
            break;
        case staticVars::howToPlay:
            newButton = buttonHowToPlayBack;
            break;
        case staticVars::editor:
            pWallpaper->changeWallpaper(game::levelStyles::frontend);
            newButton = pEditor->cursorCell();
            break;
        case staticVars::myLevels:
            pWallpaper->changeWallpaper(game::levelStyles::frontend);
            // Refreshed before firstControl, whose answer depends on the names and on whether the
            // keep question opened. The editor's shelfName picks the page to show.
            pMyLevels->refresh(pEditor ? pEditor->shelfName : std::string());
            newButton = pMyLevels->firstControl();
            break;
        case staticVars::none:
            break;
    }
    // Done after the switch because loadLevelSelect may just have replaced the screen this refers
    // to.
    if (sceneObject* shown = levelSelectScreen_.get()) shown->setActive(pending == staticVars::levelSelect);

    selectControl(newButton.get());
    // Updated last: the main case above still needs the screen being left.
    currentScreen_ = pending;
}

// Restores the previous control's colour before reading the new one's. baseButtonColour holds a
// single tint, so reading first would lose the old value, and selecting the same control twice
// could record a changed tint as its base.
void frontend::setSelectedButton(sceneObject* selected) {
    if (sceneObject* previous = selectedButton.get()) {
        if (button* b = previous->getComponentInChildren<button>(true))
            if (image* own = b->object().getComponent<image>()) own->tint = baseButtonColour;
        if (previous->getComponent<slider>())
            if (sceneObject* handle = previous->findChild("Handle Slide Area/Handle"))
                if (image* im = handle->getComponent<image>())
                    im->tint = staticVars::getColour(staticVars::lightBlue);
    }
    selectedButton = selected;
    if (!selected) return;
    if (button* b = selected->getComponentInChildren<button>(true))
        if (image* own = b->object().getComponent<image>()) baseButtonColour = own->tint;
}

void frontend::selectControl(sceneObject* control) {
    setSelectedButton(control);
    if (uiSystem* ui = engine().services.ui) ui->setSelected(control);
}

sceneObject* frontend::currentSelection() const {
    const uiSystem* ui = engine().services.ui;
    // The UI system's selection comes first, as it can move without passing through
    // setSelectedButton; the remembered button is the fallback.
    if (sceneObject* shown = ui ? ui->selected() : nullptr) return shown;
    return selectedButton.get();
}

bool frontend::panelOpen() const {
    return tutorialPanel->activeSelf() || tutorial100Panel->activeSelf() ||
           (quitPanel && quitPanel->activeSelf());
}

// The caller must fill savedButton beforehand, because the selection moves to the panel's first
// button here and closePanel returns it to savedButton.
void frontend::openPanel(sceneObject& panel) {
    panel.setActive(true);
    panel.setAsLastSibling();
    newButton = firstButtonIn(panel);
    selectControl(newButton.get());
}

void frontend::closePanel(sceneObject* panel) {
    panel->setActive(false);
    selectControl(savedButton.get());
}

void frontend::closeTutorial() { closePanel(tutorialPanel); }

void frontend::close100Tutorial() { closePanel(tutorial100Panel); }

// An open panel is modal: pad, keys and pointer may not take the selection to the screen below.
void frontend::keepSelectionInPanel() {
    // If several panels were active, the first match in this order would hold the selection.
    sceneObject* panel = tutorial100Panel->activeSelf()         ? tutorial100Panel
                         : tutorialPanel->activeSelf()          ? tutorialPanel
                         : quitPanel && quitPanel->activeSelf() ? quitPanel
                                                                : nullptr;
    uiSystem* ui = engine().services.ui;
    // A null selection counts as outside, so it too is sent to the panel's first button.
    if (!panel || !ui || isInside(ui->selected(), *panel)) return;
    selectControl(firstButtonIn(*panel));
}

void frontend::startGame(int levelNumber) {
    if (panelOpen()) return;
    buttonClick();
    // The finale can be pressed while locked and explains itself with a panel instead of starting.
    if (levelNumber == gameDefines::numLevels && unlockedLevel_ < gameDefines::numLevels) {
        savedButton = currentSelection();
        openPanel(*tutorial100Panel);
        return;
    }
    launchLevel(levelNumber);
}

void frontend::startLevelDirectly(int levelNumber) {
    // Before the front end has started, the request is only remembered and nothing is launched
    // here.
    if (!hasStarted()) {
        requestedLevel_ = levelNumber;
        return;
    }
    // launchLevel takes the theme from chapter_, so the chapter must match the level first.
    chapter_ = chapterOfLevel(levelNumber);
    store().setInt(gameDefines::chapter, chapter_);
    launchLevel(levelNumber);
}

void frontend::startCustomLevel() {
    if (!hasStarted()) {
        requestedCustom_ = true;
        return;
    }
    enterLevel();  // the level controller takes the custom level's theme
}

void frontend::launchLevel(int levelNumber) {
    // The level number is passed on through the store, the look through the play field; both are
    // set before enterLevel starts the game.
    store().setInt(gameDefines::levelNumber, levelNumber);
    pGame->field().levelStyle =
        static_cast<game::levelStyles>(chapterTable::chapterInfo[chapter_][chapterTable::theme]);
    enterLevel();
}

void frontend::enterLevel() {
    object().setActive(false);
    titleTune->stop();
    // Makes a later pendingScreen count as a change even if it names the screen the level was
    // started from.
    currentScreen_ = staticVars::none;
    pWallpaper->object().setActive(false);
    if (camera* cam = mainCamera(engine())) cam->backgroundColour = black;
    pGame->startGame();
}

}  // namespace kw
