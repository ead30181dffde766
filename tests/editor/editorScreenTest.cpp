/*
 * Drives the editor and the level list through the running front end, mostly by selecting a button
 * and submitting it, then reads the board, status text and current screen. An editorRun holds one
 * device, one front end and the editor with a given layout. A press acts on the front end, which
 * changes the board or the screen, so several tests step frames before they look at the result.
 */
#include <gtest/gtest.h>

#include "editor/proveRun.h"
#include "frontend/editorScreen.h"
#include "frontend/frontendWorld.h"
#include "frontend/myLevelsScreen.h"
#include "kwlevels/levelFixture.h"
#include "model/shareCode.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

using namespace kw;
using namespace kw::frontendTest;
using levels::testing::fixture;

namespace {

// The front end on the editor, showing `layout`.
struct editorRun {
    // The order of these members matters: the world is built on the device, and the editor
    // reference is taken from the world, so each needs the one above it to exist first.
    device d;
    frontendWorld run;
    editorScreen& e = *run.fe().pEditor;

    // The front end runs before the editor is opened, and the layout goes in last, once the screen
    // is up; without a layout the board is empty.
    explicit editorRun(const levels::levelLayout& layout = {}, float aspect = 2.0f) : run(d, aspect) {
        run.steps();
        run.fe().startEditor();
        run.steps(2);
        e.edit(layout, 0, 0, {});
    }
    // Presses through the selection and submit, as keys or a pad would, so where the button lies
    // on the screen plays no part.
    void press(const char* path) {
        run.ui.setSelected(&run.screenObject(path));
        run.submit();
    }
    std::string status() const { return e.statusText->text; }
};

// Its par is 5: three moves down the ladders, then two to the right to the monster.
const levels::levelLayout puzzle = fixture({"K..", "H##", "H##", "...", "..M"});

}  // namespace

TEST(editorScreen, proveAnswersCancelsAndRefusesAnUnfinishedLevel) {
    editorRun r(puzzle);
    r.press("editorScreen/tools/editorProve");
    EXPECT_TRUE(r.e.proveOpen());
    EXPECT_EQ(r.run.selected(), "proveClose");
    r.run.steps(3);
    // The board has its par as soon as the search ends, while the panel is still open; closing the
    // panel only comes after.
    EXPECT_EQ(r.e.board.par(), 5);
    r.press("editorScreen/provePanel/proveClose");
    EXPECT_FALSE(r.e.proveOpen());
    EXPECT_EQ(r.status(), "PROVEN: PAR 5");
    EXPECT_NE(r.e.markText->text.find("PAR 5"), std::string::npos);

    // Back while a proof runs cancels it; the finale's search takes many frames.
    const levels::levelLayout finale = levels::readLevelFile(KW_SOURCE_DIR "/Levels/lv_100");
    r.e.edit(finale, 4, 0, {});
    r.press("editorScreen/tools/editorProve");
    ASSERT_TRUE(r.e.proveOpen());
    EXPECT_GT(r.e.proof()->progress(), 0.0f);
    r.run.back();
    EXPECT_FALSE(r.e.proveOpen());
    EXPECT_EQ(r.status(), "PROOF CANCELLED");
    EXPECT_EQ(r.e.board.par(), 0);

    // An empty board is refused before a proof starts, so no panel opens. The undo below then
    // brings the finale back in one step, which shows that clearing is a single edit and that the
    // refused proof added none.
    r.press("editorScreen/tools/editorClear");
    r.press("editorScreen/tools/editorProve");
    EXPECT_FALSE(r.e.proveOpen());
    EXPECT_EQ(r.status(), "PUT KESTA OR WENNA IN");
    r.press("editorScreen/tools/editorUndo");
    EXPECT_EQ(r.e.board.layout(), finale);
}

TEST(editorScreen, backLeavesForTheMainScreenOnMake) {
    editorRun r;
    EXPECT_EQ(r.run.fe().currentScreen(), staticVars::editor);
    EXPECT_EQ(r.run.selected(), "cell0_0");
    r.run.back();
    r.run.steps();
    EXPECT_EQ(r.run.fe().currentScreen(), staticVars::main);
    EXPECT_EQ(r.run.selected(), "buttonMake");
}

TEST(editorScreen, theListCopiesAndDeletesOnlyOnASecondPress) {
    editorRun r(puzzle);
    r.press("editorScreen/tools/editorSave");
    EXPECT_EQ(r.status(), "SAVED AS LEVEL 1");
    r.press("editorScreen/tools/editorOpen");
    r.run.steps();
    myLevelsScreen& list = *r.run.fe().pMyLevels;
    ASSERT_EQ(r.run.fe().currentScreen(), staticVars::myLevels);
    r.press("myLevelsScreen/list/row0/copy");
    EXPECT_EQ(list.names(), (std::vector<std::string>{"LEVEL 1", "LEVEL 2"}));

    // The first press only turns the button's text into a question and leaves both names in the
    // list; the same button pressed again deletes the copy and hides its row.
    r.press("myLevelsScreen/list/row1/delete");
    EXPECT_EQ(list.names().size(), 2u);
    EXPECT_EQ(r.run.screenObject("myLevelsScreen/list/row1/delete").getComponentInChildren<textLabel>()->text,
              "SURE?");
    r.press("myLevelsScreen/list/row1/delete");
    EXPECT_EQ(list.names(), std::vector<std::string>{"LEVEL 1"});
    EXPECT_FALSE(r.run.screenObject("myLevelsScreen/list/row1").activeSelf());

    r.press("myLevelsScreen/bottom/newLevel");
    r.run.steps();
    EXPECT_EQ(r.run.fe().currentScreen(), staticVars::editor);
    EXPECT_EQ(r.e.board.layout(), levels::levelLayout{});
    EXPECT_EQ(r.e.shelfName, "");
}

// Below 16:9 the tools no longer fit beside the board: a menu opens them in a panel, which a
// tool or BACK closes, and no press on the panel paints the board below it.
TEST(editorScreen, narrowScreensReachTheToolsThroughAMenu) {
    // 208 by 144 is about 1.44 to 1, below the 1.78 of 16:9; the default of 2.0 would keep the
    // tools beside the board.
    editorRun r(puzzle, 208.0f / 144.0f);
    r.run.steps();
    EXPECT_FALSE(r.run.screenObject("editorScreen/tools").activeSelf());
    EXPECT_EQ(r.e.compactStatus->text, "OK");
    r.press("editorScreen/compact/toolsMenu");
    ASSERT_TRUE(r.e.toolsOpen());
    EXPECT_EQ(r.run.selected(), "editorPlay");
    r.run.nav(navDirection::left);  // the selection stays in the panel
    EXPECT_EQ(r.run.selected(), "editorPlay");
    const levels::levelLayout before = r.e.board.layout();
    // Uses the pointer, since only a pointer press has a position that could also hit the board
    // under the panel. A painted cell would leave the layout not empty, or need a second undo to
    // get back to the earlier one.
    const pixelRect clear = screenRectOf(r.run.screenObject("editorScreen/toolsPanel/tools/editorClear"));
    r.run.input.pointerDown(-1, clear.centre());
    r.run.steps();
    r.run.input.pointerUp(-1, clear.centre());
    r.run.steps();
    EXPECT_FALSE(r.e.toolsOpen());
    EXPECT_EQ(r.e.board.layout(), levels::levelLayout{});
    r.e.undo();
    EXPECT_EQ(r.e.board.layout(), before);

    r.press("editorScreen/compact/toolsMenu");
    r.run.back();
    EXPECT_FALSE(r.e.toolsOpen());
    EXPECT_EQ(r.run.fe().currentScreen(), staticVars::editor);
}

TEST(editorScreen, aPastedCodeBecomesANewLevelAndATypoChangesNothing) {
    editorRun r(puzzle);
    const std::string code = levels::encodeShareCode({fixture({"W.O..M", "###.##"}), 3, 6});
    std::string typo = code;
    // Turns the character into a 7, or into an 8 if it is a 7 already, so the typo differs from
    // the code whatever stands there.
    typo[20] = typo[20] == '7' ? '8' : '7';
    EXPECT_FALSE(r.e.paste(typo));
    EXPECT_EQ(r.e.board.layout(), puzzle);
    EXPECT_EQ(r.status(), "THAT CODE HAS A TYPING MISTAKE");

    ASSERT_TRUE(r.e.paste(code));
    EXPECT_EQ(r.e.board.layout(), fixture({"W.O..M", "###.##"}));
    EXPECT_EQ(r.e.board.theme, 3);
    // The code carries a par of 6, but the board does not take it over; the theme of 3 it does
    // keep.
    EXPECT_EQ(r.e.board.par(), 0);
    EXPECT_EQ(r.status(), "CODE PASTED");
    EXPECT_FALSE(r.e.board.canUndo());
}
