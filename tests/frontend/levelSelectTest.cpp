/*
 * Drives the level-select screen on a simulated device and checks what it shows and allows for a
 * given set of cleared levels. levelSelectRun writes the store text, builds a frontendWorld over
 * it and presses PLAY, so a test begins with the screen already up. The parameterised suite takes
 * its expectations from a table of progress cases; the tests after it cover store writes, hint
 * panels, selection and starting a level. Input goes in through submit, nav, back or direct
 * clicks, and steps() then lets the front end carry out the change before the checks that depend
 * on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/chapterHints.h"
#include "frontend/frontendWorld.h"
#include "levelplay/gameDefines.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundSource.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rawImage.h"
#include "platform/ui/textLabel.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

// Both ends are included, so levels(31, 42) holds twelve numbers. A range with from above to gives
// an empty list.
std::vector<int> levels(int from, int to) {
    std::vector<int> out;
    for (int l = from; l <= to; ++l) out.push_back(l);
    return out;
}

// The left operand is taken by value, so the joined list grows in a copy. Duplicates are kept,
// which matters to code that counts the entries.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Neither lookup is checked, so the path must name a child that exists and carries a textLabel.
std::string text(const sceneObject& screen, const char* path) {
    return screen.findChild(path)->getComponent<textLabel>()->text;
}

std::string hintText(frontendWorld& run) {
    return run.fe().tutorialPanel->getComponentInChildren<textLabel>(true)->text;
}

// A run on a device holding these cleared levels and chapter, on its level-select screen.
struct levelSelectRun {
    // The device has to stay declared before the run: members are built in declaration order and
    // the run is constructed from it. Destruction goes the other way, so the device outlives the
    // run.
    device d;
    frontendWorld run;

    // The steps between the two inputs matter. The first steps() brings up the main screen with
    // PLAY selected, submit presses it, and the second steps() builds the level-select screen that
    // the tests read.
    levelSelectRun(const std::vector<int>& cleared, int chapter, std::string extra = {})
        : d(makeDevice(cleared, chapter, std::move(extra))), run(d) {
        run.steps();
        run.submit();  // PLAY
        run.steps();
    }

    static device makeDevice(const std::vector<int>& cleared, int chapter, std::string extra) {
        device made;
        // The four option keys are written here, so these runs do not depend on the start-up
        // defaults. clearLevels comes afterwards because this assignment replaces whatever the
        // text held.
        made.text =
            storeText({{"chapter", chapter}, {"music_vol", 80}, {"fx_vol", 80}, {"gfx_style", 1}}) + extra;
        clearLevels(made, cleared);
        return made;
    }

    sceneObject& screen() const { return *run.fe().levelSelectScreen(); }
    // Finds the button by its object name, with the level padded to three digits: 7 becomes
    // "level007". A level with no button throws and names it, so a test stops with a clear message
    // instead of using a null pointer.
    sceneObject& levelButton(int level) const {
        char name[16];
        std::snprintf(name, sizeof name, "level%03d", level);
        for (auto& child : screen().findChild("Panel")->children())
            if (child->name == name) return *child;
        throw std::logic_error(std::string("no button ") + name);
    }
};

struct progressCase {
    const char* name;
    std::vector<int> cleared;
    int chapter;
    int complete;          // percent shown
    // A value of 0 means that the whole chapter shown is locked, since b > 0 holds for each of its
    // levels.
    int openUpTo;          // the highest open level of the chapter shown
    const char* selected;  // after the build
    bool nextLocked;
};

class levelSelectProgress : public testing::TestWithParam<progressCase> {};

}  // namespace

// Each case builds a fresh run, checks the title and the arrows, and then goes through the
// chapter's buttons one by one. Three states are told apart: locked, cleared, and open but not
// cleared.
TEST_P(levelSelectProgress, showsTheChapterByTheOpeningRules) {
    const progressCase& c = GetParam();
    levelSelectRun ls(c.cleared, c.chapter);
    frontend& f = ls.run.fe();
    ASSERT_EQ(f.currentScreen(), staticVars::levelSelect);
    sceneObject& screen = ls.screen();
    // Holds the chapter's first and last level numbers, both included.
    const auto& info = chapterTable::chapterInfo[c.chapter];

    EXPECT_EQ(text(screen, "title/chapterNumber"), chapterTable::chapterNumbers[c.chapter]);
    EXPECT_EQ(text(screen, "title/chapterTitle"), chapterTable::chapterNames[c.chapter]);
    EXPECT_EQ(text(screen, "title/complete"), std::to_string(c.complete) + "% complete");
    EXPECT_EQ(ls.run.selected(), c.selected);
    EXPECT_EQ(f.nextChapterLocked(), c.nextLocked);

    for (int b = info[0]; b <= info[1]; ++b) {
        SCOPED_TRACE("level " + std::to_string(b));
        sceneObject& o = ls.levelButton(b);
        std::vector<image*> images;
        // The checks below rely on the order of this list: the first image is the one that gets
        // tinted, the second carries the padlock or the tick.
        o.getComponentsInChildren(images, true);
        const button& press = *o.getComponent<button>();
        EXPECT_TRUE(o.activeSelf());
        // Cutting the five letters of "level" leaves the padded number, so the label for level 7
        // has to read "007".
        EXPECT_EQ(o.getComponentInChildren<textLabel>(true)->text, o.name.substr(5));
        const bool cleared = std::count(c.cleared.begin(), c.cleared.end(), b) != 0;
        // The locked state is tested first, and a level equal to openUpTo counts as open. With
        // openUpTo 6, level 6 falls through to the later branches and level 7 must show the
        // padlock.
        if (b > c.openUpTo) {
            EXPECT_EQ(images[0]->tint, staticVars::getColour(staticVars::midGrey));
            EXPECT_EQ(images[1]->source, f.padlockTexture);
            EXPECT_TRUE(images[1]->object().activeSelf());
            // Level 100 stays pressable while locked, because pressing it opens a panel that
            // explains the lock. Other locked levels ignore the press.
            EXPECT_EQ(press.interactable, b == 100);
        } else if (cleared) {
            EXPECT_EQ(images[1]->source, f.tickTexture);
            EXPECT_TRUE(images[1]->object().activeSelf());
            EXPECT_TRUE(press.interactable);
        } else {
            EXPECT_FALSE(images[1]->object().activeSelf());
            EXPECT_TRUE(press.interactable);
        }
    }
    // The panel has 20 buttons for every chapter, and a shorter chapter hides the rest. Levels 31
    // to 45 use 45 - 31 + 1 = 15 buttons, so 5 must be hidden.
    const int used = info[1] - info[0] + 1;
    int hidden = 0;
    for (auto& child : screen.findChild("Panel")->children()) hidden += !child->activeSelf();
    EXPECT_EQ(hidden, 20 - used);

    sceneObject* previous = screen.findChild("prevNext/prevContainer/prevChapter");
    sceneObject* next = screen.findChild("prevNext/nextContainer/nextChapter");
    EXPECT_EQ(previous->activeSelf(), c.chapter != 0);
    EXPECT_EQ(next->activeSelf(), c.chapter != numChapters - 1);
    // The last chapter hides its next arrow, so the padlock on it is checked for the other
    // chapters alone.
    if (c.chapter != numChapters - 1) {
        EXPECT_EQ(next->getComponentInChildren<rawImage>(true)->object().activeSelf(), c.nextLocked);
    }
}

// The percentage is rounded to the nearest whole number: 11 of 15 is 73.3 and shows 73, 1 of 15 is
// 6.7 and shows 7. 12 of 15 is exactly 80 and already unlocks the next chapter. In the first
// chapter the highest cleared level opens the one after it, so clearing 1 and 5 opens up to 6,
// while the selection goes to 2, the first open level not cleared. In the fourth chapter a single
// cleared level leaves all fifteen open. Level 100 needs the other 99: without level 90 it stays
// locked.
INSTANTIATE_TEST_SUITE_P(
    cases, levelSelectProgress,
    testing::Values(
        progressCase{"emptyStore", {}, 0, 0, 1, "level001", true},
        progressCase{"chapterOneCleared", levels(1, 20), 0, 100, 20, "nextChapter", false},
        progressCase{"levelsOneAndFive", {1, 5}, 0, 10, 6, "level002", true},
        progressCase{"twelveOfFifteen", levels(1, 30) + levels(31, 42), 3, 80, 45, "level043", false},
        progressCase{"elevenOfFifteen", levels(1, 30) + levels(31, 41), 3, 73, 45, "level042", true},
        progressCase{"oneOfFifteen", levels(1, 30) + std::vector<int>{31}, 3, 7, 45, "level032", true},
        progressCase{"chapterNineNinetyEightInAll", levels(1, 89) + levels(91, 99), 8, 90, 99, "level091",
                     false},
        progressCase{"chapterNineNinetyNineInAll", levels(1, 99), 8, 90, 100, "level100", false},
        progressCase{"chapterNineHalf", levels(1, 30) + levels(91, 95), 8, 50, 100 - 1, "level096", true},
        progressCase{"chapterFourBeforeItIsReached", levels(1, 24), 3, 0, 0, "nextChapter", true}),
    [](const testing::TestParamInfo<progressCase>& info) { return info.param.name; });

TEST(levelSelect, firstBuildWritesEveryMissingKeyAndKeepsUnknownValues) {
    device d;
    // The value 7 is neither 0 nor 1, so it shows whether the build overwrites a key that is
    // already present.
    d.text = storeText({{"chapter", 0}, {"level_unlock_003", 7}});
    clearLevels(d, {1, 2});
    frontendWorld run(d);
    run.steps();
    // Taken after start-up, which may save by itself, so that a higher count later must come from
    // building the screen.
    const int savesBefore = d.saves;
    run.fe().startLevelSelect();
    run.steps();
    EXPECT_GT(d.saves, savesBefore);
    // The build writes keys for all 100 levels, not just for those of the chapter on show.
    for (int l = 1; l <= 100; ++l) EXPECT_TRUE(run.store.hasKey(gameDefines::levelKey(l))) << l;
    EXPECT_EQ(run.store.getInt("level_unlock_003"), 7);
    EXPECT_EQ(run.store.getInt("level_unlock_004"), 0);
    EXPECT_EQ(run.fe().unlockedLevel(), 3);  // 3 is open but not cleared
    // The count stays at 2, so the odd value 7 stored for level 3 does not make that level count
    // as cleared.
    EXPECT_EQ(run.fe().totalCompleted(), 2);
    EXPECT_EQ(run.selected(), "level003");
}

TEST(levelSelect, lockedNextArrowExplainsTheRuleOfTheChapterShown) {
    const std::string completeAll =
        "YOU <color=#dd8877>MUST COMPLETE ALL LEVELS</color> IN THIS CHAPTER TO "
        "<color=#66aa44>UNLOCK</color> "
        "THE NEXT ONE.";
    const std::string eightyPercent =
        "<color=#dd8877>YOU MUST COMPLETE 80% OF THESE LEVELS</color> TO UNLOCK THE NEXT CHAPTER.";
    const struct {
        std::vector<int> cleared;
        int chapter;
        // Refers to one of the two strings above, which outlive the array.
        const std::string& hint;
    } cases[] = {
        {{}, 0, completeAll},
        {levels(1, 20) + levels(21, 24), 1, completeAll},
        {levels(1, 30) + levels(31, 41), 3, eightyPercent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        levelSelectRun ls(c.cleared, c.chapter);
        // Called directly, since the arrow need not be the selected button here. A locked arrow
        // must leave the chapter as it is and open the hint instead.
        ls.run.fe().clickNext();
        ls.run.steps();
        EXPECT_EQ(ls.run.fe().chapter(), c.chapter);
        EXPECT_TRUE(ls.run.fe().tutorialPanel->activeSelf());
        EXPECT_EQ(hintText(ls.run), c.hint);
        EXPECT_EQ(ls.run.selected(), "tutorialClose");
    }
}

TEST(levelSelect, theFirstArrivalInTheThirdChapterShowsItsHintOnce) {
    // Chapters count from 0, so this is the second one, which ends at level 25. With its levels
    // cleared, the selection starts on the next arrow and a plain submit moves on.
    levelSelectRun ls(levels(1, 25), 1);
    ASSERT_EQ(ls.run.selected(), "nextChapter");
    ls.run.submit();
    frontend& f = ls.run.fe();
    EXPECT_EQ(f.chapter(), 2);
    EXPECT_EQ(ls.run.store.getInt("chapter"), 2);
    // This stored flag is what keeps the hint from opening again on the second arrival below.
    EXPECT_EQ(ls.run.store.getInt("seen_tutorial"), 1);
    ASSERT_TRUE(f.tutorialPanel->activeSelf());
    EXPECT_EQ(hintText(ls.run),
              "ALL OF THESE LEVELS ARE UNLOCKED AND READY TO PLAY.\n\n"
              "WE <color=#66aa44>RECOMMEND PLAYING THEM IN ORDER</color> BUT IT\u2019S TOTALLY UP TO YOU.\n\n"
              "<color=#dd8877>YOU MUST COMPLETE 80% OF THESE LEVELS</color> TO UNLOCK THE NEXT CHAPTER.");
    EXPECT_EQ(f.tutorialPanel->siblingIndex(), static_cast<int>(f.object().children().size()) - 1);

    // Modal: the selection cannot leave the panel, and the screen below ignores presses.
    ls.run.nav(navDirection::up);
    EXPECT_EQ(ls.run.selected(), "tutorialClose");
    // These clicks go straight to the buttons and bypass the selection, so they test the block
    // itself. Unblocked, they would start a level, leave the screen and change the chapter; the
    // three checks after the steps rule out each of these.
    ls.levelButton(26).getComponent<button>()->click();
    ls.screen().findChild("prevNext/back")->getComponent<button>()->click();
    ls.screen().findChild("prevNext/prevContainer/prevChapter")->getComponent<button>()->click();
    ls.run.steps();
    EXPECT_EQ(ls.run.controller().gameState, game::gameStates::inactive);
    EXPECT_EQ(f.currentScreen(), staticVars::levelSelect);
    EXPECT_EQ(f.chapter(), 2);

    ls.run.submit();  // OK
    EXPECT_FALSE(f.tutorialPanel->activeSelf());
    EXPECT_EQ(ls.run.selected(), "nextChapter");

    // Going back and forward again arrives in the third chapter a second time, now with the flag
    // set, so the panel must stay closed.
    f.clickPrevious();
    ls.run.steps();
    EXPECT_EQ(f.chapter(), 1);
    EXPECT_EQ(ls.run.selected(), "prevChapter");
    f.clickNext();
    ls.run.steps();
    EXPECT_EQ(f.chapter(), 2);
    EXPECT_FALSE(f.tutorialPanel->activeSelf());
    EXPECT_EQ(ls.run.selected(), "nextChapter");
}

TEST(levelSelect, lockedLevelHundredOpensItsPanelAndClosingRestoresTheSelection) {
    // Level 90 is left out, which makes 98 cleared levels and keeps level 100 locked.
    levelSelectRun ls(levels(1, 89) + levels(91, 99), 8);
    ASSERT_EQ(ls.run.selected(), "level091");
    // One row down from 91 is 96, and four steps to the right reach 100.
    ls.run.nav(navDirection::down);
    for (int i = 0; i < 4; ++i) ls.run.nav(navDirection::right);
    ASSERT_EQ(ls.run.selected(), "level100");
    ls.run.submit();
    frontend& f = ls.run.fe();
    ASSERT_TRUE(f.tutorial100Panel->activeSelf());
    EXPECT_EQ(ls.run.selected(), "tutorial100Close");
    // The press on the locked level opened the panel without starting a game.
    EXPECT_EQ(ls.run.controller().gameState, game::gameStates::inactive);
    ls.run.back();  // the back key closes the panel
    EXPECT_FALSE(f.tutorial100Panel->activeSelf());
    EXPECT_EQ(ls.run.selected(), "level100");
    EXPECT_EQ(f.currentScreen(), staticVars::levelSelect);
}

TEST(levelSelect, anOpenLevelStartsWithItsChaptersTheme) {
    levelSelectRun ls(levels(1, 60), 5);
    ASSERT_EQ(ls.run.selected(), "level061");
    // Moves off the level selected at the start, so the number stored below must come from the
    // button pressed and not from the default.
    ls.run.nav(navDirection::right);
    ASSERT_EQ(ls.run.selected(), "level062");
    // No steps() follows, so the checks see the state straight after the press: the front end is
    // already hidden and silent while the scene is still loading.
    ls.run.ui.submit();
    game& g = ls.run.controller();
    EXPECT_EQ(ls.run.store.getInt("level_number"), 62);
    EXPECT_EQ(g.field().levelStyle, game::levelStyles::water);
    EXPECT_TRUE(g.gameIsRunning());
    EXPECT_EQ(g.gameState, game::gameStates::loadingScene);
    EXPECT_FALSE(ls.run.fe().object().activeSelf());
    EXPECT_FALSE(ls.run.fe().pWallpaper->object().activeSelf());
    EXPECT_EQ(ls.run.fe().currentScreen(), staticVars::none);
    EXPECT_FALSE(ls.run.fe().titleTune->isPlaying());
}
