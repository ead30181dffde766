/*
 * Checks the editor's board by what its layout, par and undo history show after edits. Paints
 * build up history, undo and redo walk through it, and the par is tied to the layout it was proven
 * for, so each test paints, steps back and compares whole layouts.
 */
#include <gtest/gtest.h>

#include "editor/editorBoard.h"

namespace kw {
namespace {

using levels::cellCode;

TEST(editorBoard, aDragUndoesAsOneEditAndRedoBringsItBack) {
    editorBoard b;
    b.paint(0, 0, cellCode::wall);
    b.beginStroke();
    for (int x = 1; x < 5; ++x) b.paint(x, 7, cellCode::dirt);
    b.endStroke();
    const levels::levelLayout painted = b.layout();

    ASSERT_TRUE(b.undo());
    EXPECT_EQ(b.at(0, 0), cellCode::wall);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(b.at(x, 7), cellCode::blank) << x;
    ASSERT_TRUE(b.redo());
    EXPECT_EQ(b.layout(), painted);
    EXPECT_FALSE(b.redo());

    // A new edit after an undo forgets what could have been redone.
    b.undo();
    b.paint(9, 3, cellCode::rock);
    EXPECT_FALSE(b.canRedo());
    // The first undo takes back the rock and the second the wall, painted before the stroke; the
    // undone drag no longer counts, so the third undo finds nothing.
    b.undo();
    b.undo();
    EXPECT_EQ(b.layout(), levels::levelLayout{});
    EXPECT_FALSE(b.undo());
}

TEST(editorBoard, aSisterPlacedAgainMovesAndSamePaintIsNoEdit) {
    editorBoard b;
    b.paint(2, 3, cellCode::kesta);
    b.paint(4, 3, cellCode::wenna);
    b.paint(8, 5, cellCode::kesta);
    EXPECT_EQ(b.at(2, 3), cellCode::blank);
    EXPECT_EQ(b.at(8, 5), cellCode::kesta);
    EXPECT_EQ(b.at(4, 3), cellCode::wenna);
    EXPECT_FALSE(b.paint(8, 5, cellCode::kesta));
    EXPECT_FALSE(b.paint(11, 0, cellCode::wall));
    EXPECT_FALSE(b.paint(0, -1, cellCode::wall));
    b.undo();  // the move of Kesta is one edit: she is back where she was
    EXPECT_EQ(b.at(2, 3), cellCode::kesta);
    EXPECT_EQ(b.at(8, 5), cellCode::blank);
}

TEST(editorBoard, theParBelongsToTheProvenLayoutOnly) {
    editorBoard b;
    b.paint(0, 0, cellCode::kesta);
    b.paint(3, 0, cellCode::monster);
    b.setProven(3);
    EXPECT_EQ(b.par(), 3);
    // Any change of layout hides the par, and undoing back to the proven layout shows it again
    // without a new proof.
    b.paint(5, 5, cellCode::wall);
    EXPECT_EQ(b.par(), 0);
    b.undo();
    EXPECT_EQ(b.par(), 3);
    b.clear();
    EXPECT_EQ(b.par(), 0);
    EXPECT_EQ(b.layout(), levels::levelLayout{});

    levels::levelLayout loaded;
    loaded.set(1, 1, cellCode::wenna);
    // Loading starts a new history, so undo cannot reach the board that was there before.
    b.load(loaded, 12);
    EXPECT_EQ(b.par(), 12);
    EXPECT_FALSE(b.canUndo());
}

}  // namespace
}  // namespace kw
