/*
 * Builds the level select for the stored chapter and moves between chapters. loadLevelSelect
 * instantiates the template, has scanProgress read the cleared levels from the store, lets
 * applyOpeningRules decide what is open, and then fills the buttons from that. The order matters,
 * since the rules start from the unlockedLevel_ and percentages the scan leaves behind. The
 * chapter travels through the settings store: changeChapter writes it there and loadLevelSelect
 * reads it back. The control to select is left in newButton for the caller.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/parMark.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rawImage.h"
#include "platform/ui/textLabel.h"

namespace kw {

namespace {

// The level select template needs at least as many buttons as the largest chapter has levels.
constexpr std::size_t levelButtonsNeeded = 20;

// Both bounds are inclusive, so a chapter holds last - first + 1 levels.
int first(int c) { return chapterTable::chapterInfo[c][chapterTable::firstLevel]; }
int last(int c) { return chapterTable::chapterInfo[c][chapterTable::lastLevel]; }

// Nearest integer, halves to even; no chapter size puts a value on a half.
int percent(int cleared, int c) {
    // 100.0 makes the division floating point: 1 of 15 levels gives 6.67, shown as 7, where
    // integer division would give 6.
    return static_cast<int>(std::nearbyint(100.0 * cleared / (last(c) - first(c) + 1)));
}

std::string threeDigits(int n) {
    // Pads with zeros, 7 becoming "007"; the buffer has room to spare for three digits and the
    // terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// A template that lacks a named child stops here with the path in the message, so callers can use
// the reference without a check.
sceneObject& part(sceneObject& screen, const char* path) {
    sceneObject* found = screen.findChild(path);
    if (!found) throw std::logic_error(std::string("level select template: no child \"") + path + "\"");
    return *found;
}

template <class T>
T& componentOf(sceneObject& o, const char* what) {
    T* c = o.getComponentInChildren<T>(true);
    if (!c) throw std::logic_error("level select template: '" + o.name + "' has no " + what);
    return *c;
}

}  // namespace

// Walks the levels once in order, with i as the current chapter and k as its cleared count.
// Passing a chapter's last level stores its percentage and restarts k.
void frontend::scanProgress() {
    settingsStore& s = store();
    totalCompleted_ = 0;
    unlockedLevel_ = 1;
    int i = 0, k = 0;
    for (int level = 1; level <= gameDefines::numLevels; ++level) {
        if (level > last(i)) {
            chapterCompleteness[i] = percent(k, i);
            ++i;
            k = 0;
        }
        const std::string key = gameDefines::levelKey(level);
        if (!s.hasKey(key)) {
            // A level never stored before gets an explicit notCleared, so later reads find a
            // value.
            s.setInt(key, gameDefines::notCleared);
        } else if (s.getInt(key) == gameDefines::cleared) {
            ++k;
            ++totalCompleted_;
            // Follows the highest cleared level and ignores gaps: with levels 1 and 5 cleared,
            // level 6 is the furthest open one.
            unlockedLevel_ = level + 1;
        }
        // Clearing the final level would otherwise leave a number one past the end.
        unlockedLevel_ = std::min(unlockedLevel_, gameDefines::numLevels);
    }
    // The loop closes a chapter on meeting the next one's first level, which never happens for the
    // last chapter.
    chapterCompleteness[numChapters - 1] = percent(k, numChapters - 1);
    s.save();
}

void frontend::applyOpeningRules(int c) {
    if (c == 0) {
        // The first two chapters open the next one by reach: its first level must be unlocked.
        nextChapterLocked_ = unlockedLevel_ < first(1);
    } else if (c == 1) {
        nextChapterLocked_ = unlockedLevel_ < first(2);
    } else {
        // Later chapters go by share cleared: in a chapter of 20 levels, 16 cleared make 80 and
        // open the next, 15 make 75 and do not.
        nextChapterLocked_ = chapterCompleteness[c] < 80;
        // From the third chapter on a reached chapter opens whole, except the finale level.
        if (unlockedLevel_ > last(1)) {
            // The value now describes the chapter on show and may be lower than what the scan
            // found; the next load scans again.
            unlockedLevel_ = last(c);
            // The finale stays locked until numLevels - 1 levels are cleared.
            if (c == numChapters - 1 && totalCompleted_ < gameDefines::numLevels - 1)
                unlockedLevel_ = gameDefines::numLevels - 1;
        }
    }
}

void frontend::loadLevelSelect() {
    sceneObject& screen = engine().instantiate(levelSelectScreenTemplate, mainScreen->parent());
    staticVarsOf(engine()).pendingScreen = staticVars::levelSelect;
    scanProgress();

    nextChapterLocked_ = true;
    // The clamp keeps a stored chapter outside the table from indexing past chapterInfo.
    const int c = std::clamp(store().getInt(gameDefines::chapter), 0, numChapters - 1);
    pWallpaper->changeWallpaper(static_cast<levelStyles>(chapterTable::chapterInfo[c][chapterTable::theme]));
    applyOpeningRules(c);

    newButton = nullptr;
    std::vector<button*> levelButtons;
    part(screen, "Panel").getComponentsInChildren(levelButtons, true);
    if (levelButtons.size() < levelButtonsNeeded)
        throw std::logic_error("level select template: \"Panel\" holds " +
                               std::to_string(levelButtons.size()) + " buttons, fewer than " +
                               std::to_string(levelButtonsNeeded));
    for (std::size_t j = 0; j < levelButtons.size(); ++j) {
        button& press = *levelButtons[j];
        sceneObject& holder = press.object();
        // Buttons map to levels by position: in a chapter starting at level 21, the button at
        // index 3 is level 24.
        const int b = first(c) + static_cast<int>(j);
        componentOf<textLabel>(holder, "text label").setText(threeDigits(b));
        holder.name = "level" + threeDigits(b);
        // Buttons beyond the chapter's size are hidden and get no listener.
        if (b > last(c)) {
            holder.setActive(false);
            continue;
        }
        std::vector<image*> images;
        holder.getComponentsInChildren(images, true);
        if (images.size() < 2)
            throw std::logic_error("level select template: a level button has no status icon");
        // The template's order counts here: the first image is taken as the button's own, the
        // second as the status icon.
        image& own = *images[0];
        image& icon = *images[1];
        if (b > unlockedLevel_) {
            own.tint = staticVars::getColour(staticVars::midGrey);
            icon.source = padlockTexture;
            // The locked finale stays pressable, because startGame answers it with a hint panel
            // instead of the level. Other locked levels cannot be pressed.
            if (b == gameDefines::numLevels)
                press.onClick.addListener([this] { startGame(gameDefines::numLevels); });
            else
                press.interactable = false;
            continue;
        }
        if (store().getInt(gameDefines::levelKey(b)) == gameDefines::cleared) {
            icon.source = tickTexture;
            if (store().getInt(gameDefines::levelParKey(b)) == 1) addParMark(icon.object());
        } else {
            icon.object().setActive(false);
            // The first open level not yet cleared becomes the selection.
            if (!newButton) newButton = &holder;
        }
        // b is captured by value, so each button keeps its own level number after the loop moves
        // on.
        press.onClick.addListener([this, b] { startGame(b); });
    }

    componentOf<textLabel>(part(screen, "title/chapterNumber"), "text label")
        .setText(chapterTable::chapterNumbers[c]);
    componentOf<textLabel>(part(screen, "title/chapterTitle"), "text label")
        .setText(chapterTable::chapterNames[c]);
    componentOf<textLabel>(part(screen, "title/complete"), "text label")
        .setText(std::to_string(chapterCompleteness[c]) + "% complete");

    componentOf<button>(part(screen, "prevNext/back"), "button").onClick.addListener([this] { clickBack(); });
    // Cleared first, so a chapter without one of the arrows does not keep the previous screen's
    // button.
    nextChapterButton = nullptr;
    previousChapterButton = nullptr;

    sceneObject& previous = part(screen, "prevNext/prevContainer/prevChapter");
    if (c == 0) {
        previous.setActive(false);
    } else {
        previousChapterButton = &componentOf<button>(previous, "button");
        previousChapterButton->onClick.addListener([this] { clickPrevious(); });
    }
    sceneObject& next = part(screen, "prevNext/nextContainer/nextChapter");
    if (c == numChapters - 1) {
        next.setActive(false);
    } else {
        nextChapterButton = &componentOf<button>(next, "button");
        nextChapterButton->onClick.addListener([this] { clickNext(); });
        // A locked arrow keeps its picture and stays pressable; clickNext then shows the hint.
        if (!nextChapterLocked_) componentOf<rawImage>(next, "lock picture").object().setActive(false);
    }

    // The old screen goes only once the new one is complete, so a template error thrown above
    // leaves it in place.
    if (sceneObject* old = levelSelectScreen_.get()) old->destroy();
    levelSelectScreen_ = &screen;

    // Reached when no open level is left to clear: the next arrow is selected, or the first level
    // button in the last chapter.
    if (!newButton)
        newButton = nextChapterButton ? &nextChapterButton->object() : &levelButtons.front()->object();
}

void frontend::clickNext() {
    // An open hint is modal: a pointer reaching the arrow beside it must not stack a second hint,
    // or a new chapter screen, over it.
    if (panelOpen()) return;
    if (nextChapterLocked_)
        showChapterTutorial(false);
    else
        changeChapter(1);
}

void frontend::clickPrevious() {
    if (panelOpen()) return;
    changeChapter(-1);
}

void frontend::changeChapter(int dir) {
    buttonClick();
    settingsStore& s = store();
    chapter_ = std::clamp(s.getInt(gameDefines::chapter) + dir, 0, numChapters - 1);
    // Must be stored before loadLevelSelect, which takes the chapter from the store and not from
    // chapter_.
    s.setInt(gameDefines::chapter, chapter_);
    s.save();
    loadLevelSelect();
    // Replaces the choice made by loadLevelSelect, so the same arrow stays selected and can be
    // pressed repeatedly. Where that arrow is missing, the earlier choice stands.
    if (dir == 1 && nextChapterButton) newButton = &nextChapterButton->object();
    if (dir == -1 && previousChapterButton) newButton = &previousChapterButton->object();
    selectControl(newButton.get());
    // The third chapter explains itself on the first visit; the stored key prevents a repeat.
    if (chapter_ == 2 && !s.hasKey(gameDefines::seenTutorial)) {
        s.setInt(gameDefines::seenTutorial, 1);
        showChapterTutorial(true);
    }
}

}  // namespace kw
