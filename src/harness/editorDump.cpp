/*
 * Writes the editor's board, check results, proof and shelf as one JSON object. writeEditorState
 * gets the front end from findFrontend, returns with nothing written when neither editor screen is
 * up, and otherwise hands the same writer to the helpers that loop over the cells. Its output
 * starts with a key, so the caller must have an object open.
 */
#include "harness/editorDump.h"

#include <string>

#include "frontend/draftShelf.h"
#include "frontend/editorScreen.h"
#include "frontend/frontend.h"
#include "harness/frontendHarness.h"
#include "harness/jsonWriter.h"
#include "model/levelAlphabet.h"

namespace kw {

namespace {

void writeBoard(const editorScreen& e, jsonWriter& j) {
    j.key("board").beginArray();
    for (int y = 0; y < levels::levelHeight; ++y) {
        std::string row;
        for (int x = 0; x < levels::levelWidth; ++x)
            row += levelAlphabet[static_cast<std::size_t>(e.board.at(x, y))];
        j.value(row);
    }
    j.endArray();
}

// Cells are stored row by row, so the remainder by the width is x and the quotient is y: with a
// width of 11, index 25 becomes [3, 2].
void writeFalls(const editorScreen& e, jsonWriter& j) {
    j.key("falls").beginArray();
    for (int i = 0; i < levels::levelCells; ++i)
        if (e.check.falls[static_cast<std::size_t>(i)])
            j.beginArray().value(i % levels::levelWidth).value(i / levels::levelWidth).endArray();
    j.endArray();
}

}  // namespace

void writeEditorState(const world& w, jsonWriter& j) {
    const frontend* f = findFrontend(w);
    if (!f || !f->pEditor ||
        (f->currentScreen() != staticVars::editor && f->currentScreen() != staticVars::myLevels))
        return;
    const editorScreen& e = *f->pEditor;
    j.key("editor").beginObject();
    writeBoard(e, j);
    j.field("theme", e.board.theme);
    // Wrapped in a one-character string because a bare char would pick the writer's int overload
    // and come out as a number.
    j.field("kind", std::string(1, levelAlphabet[static_cast<std::size_t>(e.kind)]));
    j.field("valid", e.check.valid());
    j.field("problem", e.check.problem);
    writeFalls(e, j);
    j.field("par", e.board.par());
    j.field("message", e.message());
    j.field("proof", e.proof() ? outcomeText(*e.proof()) : std::string());
    j.field("progress", e.proof() ? e.proof()->progress() : 0.0f);
    j.field("name", e.shelfName);
    j.key("shelf").beginArray();
    for (const std::string& name : shelfNames(e.engine())) j.value(name);
    j.endArray();
    j.endObject();
}

}  // namespace kw
