/*
 * Runs the level editor screen: pieces are painted on a board, which can then be proven, played or
 * saved. Changes to the board, theme or chosen piece end in changed(), which checks the board
 * again and redraws it. update() handles the rest once a frame, including one step of a running
 * proof. While the prove panel is open the editing tools return early, because the proof works on
 * the layout it was started with and its par is then recorded on the board; edit() instead drops
 * the proof before it loads another level.
 */
#include "frontend/editorScreen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "editor/levelNames.h"
#include "frontend/draftShelf.h"
#include "frontend/frontend.h"
#include "levelplay/customLevel.h"
#include "levelplay/game.h"
#include "model/shareCode.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

using levels::cellCode;

constexpr colour fallingTint{1.0f, 0.35f, 0.35f, 1.0f};

// Gives null when the object, its "piece" child or the image is missing. start() rejects such a
// layout, which is why the drawing code uses the result untested.
image* pieceImage(sceneObject* o) {
    sceneObject* piece = o ? o->findChild("piece") : nullptr;
    return piece ? piece->getComponent<image>() : nullptr;
}

// Groups of five, which the code's reader skips the spaces between.
std::string readableCode(const std::string& code) {
    std::string out;
    // A code of 12 characters becomes groups of 5, 5 and 2; append() stops at the end of the
    // string by itself.
    for (std::size_t i = 0; i < code.size(); i += 5) {
        if (i) out += ' ';
        out.append(code, i, 5);
    }
    return out;
}

bool isInside(const sceneObject* o, const sceneObject& ancestor) {
    // An object counts as inside itself, and a null selection as outside, so
    // keepSelectionInPanel() also acts when nothing is selected.
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

const char* themeName(int theme) {
    static constexpr std::array<const char*, editorBoard::themeCount> names{"CAVES", "SPACE", "EGYPT",
                                                                            "WATER", "SPOOKY"};
    // The remainder keeps the lookup within the table for any theme number.
    return names[static_cast<std::size_t>(theme) % names.size()];
}

void editorScreen::start() {
    // pFrontend is not among the required fields; play(), showLevels() and back() test it
    // themselves.
    if (!pGame || !statusText || !markText || !provePanel || !proveBar || !proveText || !proveButton ||
        !proveButtonText || !proveCode || !toolsColumn || !compactColumn || !toolsPanel || !compactStatus ||
        !compactMark || !panelStatus)
        throw std::logic_error("editorScreen: a field of the layout is not set");
    for (sceneObject* cell : cellButtons)
        if (!cell || !pieceImage(cell))
            throw std::logic_error("editorScreen: a cell button or its \"piece\" is missing");
    for (sceneObject* entry : paletteButtons)
        if (!entry || !pieceImage(entry) || !entry->findChild("chosen"))
            throw std::logic_error("editorScreen: a palette entry, its \"piece\" or \"chosen\" is missing");
    drawnAmiga_ = pGame->isAmiga();
    changed(message_);  // keeps what a paste in the frame that showed the editor said
}

void editorScreen::update() {
    // The graphics style can change while the screen is up, and the pictures depend on it, so a
    // change redraws everything but keeps the current message.
    if (drawnAmiga_ != pGame->isAmiga()) {
        drawnAmiga_ = pGame->isAmiga();
        changed(message_);
    }
    // Comes first because it may close the tools panel, and the steps below ask whether a panel is
    // open.
    fitToScreen();
    if (proof_) stepProof();
    keepSelectionInPanel();
    followPointer();
    // cursor_ remembers the last board cell that was selected. A selection elsewhere leaves it
    // alone, so closing a panel can return to that cell.
    if (sceneObject* shown = engine().services.ui ? engine().services.ui->selected() : nullptr)
        for (int i = 0; i < levels::levelCells; ++i)
            if (cellButtons[i] == shown) cursor_ = i;
}

// ---- Drawing ----

const sprite* editorScreen::kindSprite(cellCode k) const {
    const bool amiga = pGame->isAmiga();
    if (k == cellCode::kesta || k == cellCode::wenna)
        return sisterSprites[(k == cellCode::wenna ? 2 : 0) + (amiga ? 0 : 1)];
    const spriteList& sheet = amiga ? pGame->field().tilesAmiga : pGame->field().tilesC64;
    const int block = amiga ? int{game::tileSpritesAmiga::count} : int{game::tileSpritesC64::count};
    int frame = amiga ? int{game::tileSpritesAmiga::bg} : int{game::tileSpritesC64::bg};
    switch (k) {
        case cellCode::ladder:
            frame = game::tileSpritesAmiga::ladder;
            break;  // the same in both sheets
        case cellCode::rock:
            frame = game::tileSpritesAmiga::rock;
            break;
        case cellCode::wall:
            frame = game::tileSpritesAmiga::wall;
            break;
        case cellCode::dirt:
            frame = amiga ? int{game::tileSpritesAmiga::dirt} : int{game::tileSpritesC64::dirt};
            break;
        case cellCode::monster:
            frame = amiga ? int{game::tileSpritesAmiga::monster} : int{game::tileSpritesC64::monster};
            break;
        case cellCode::ghost:
            frame = amiga ? int{game::tileSpritesAmiga::floater} : int{game::tileSpritesC64::floater};
            break;
        default:
            break;
    }
    // A sheet holds one block of frames per theme. With blocks of 10 frames, theme 2 and frame 3
    // give entry 23. An index past the sheet yields no picture instead of reading outside it.
    const std::size_t index = static_cast<std::size_t>(board.theme * block + frame);
    return index < sheet.size() ? sheet[index] : nullptr;
}

void editorScreen::drawCell(int index) {
    sceneObject* cell = cellButtons[static_cast<std::size_t>(index)];
    const cellCode k = board.layout().cells[static_cast<std::size_t>(index)];
    if (image* backdrop = cell->getComponent<image>()) backdrop->source = kindSprite(cellCode::blank);
    image* piece = pieceImage(cell);
    piece->object().setActive(k != cellCode::blank);
    piece->source = kindSprite(k);
    // Reads the result of the last check, so changed() must renew check before it draws the cells.
    piece->tint = check.falls[static_cast<std::size_t>(index)] ? fallingTint : white;
}

void editorScreen::drawPalette() {
    for (int k = 0; k < levels::cellCodeCount; ++k) {
        sceneObject* entry = paletteButtons[static_cast<std::size_t>(k)];
        if (image* backdrop = entry->getComponent<image>()) backdrop->source = kindSprite(cellCode::blank);
        pieceImage(entry)->source = kindSprite(static_cast<cellCode>(k));
        // Entry 0 keeps its piece hidden, leaving just the backdrop.
        pieceImage(entry)->object().setActive(k != 0);
        entry->findChild("chosen")->setActive(static_cast<cellCode>(k) == kind);
    }
}

// After every change of the board, the theme or the look: the check again, and everything drawn.
void editorScreen::changed(std::string message) {
    // Must precede the drawing below, which takes the tints and the status from it.
    check = checkLevel(board.layout());
    // The parameter is a copy, so callers can pass message_ itself to keep the present text.
    message_ = std::move(message);
    for (int i = 0; i < levels::levelCells; ++i) drawCell(i);
    drawPalette();
    const colour problemColour = staticVars::getColour(staticVars::pink);
    // A message takes the place of the check's verdict and is white even on a board with a
    // problem. The compact status ignores messages and goes by the check alone.
    for (textLabel* status : {statusText, panelStatus}) {
        status->setText(!message_.empty() ? message_ : check.valid() ? "READY TO PROVE" : check.problem);
        status->tint = check.valid() || !message_.empty() ? white : problemColour;
    }
    compactStatus->setText(check.valid() ? "OK" : "!");
    compactStatus->tint = check.valid() ? staticVars::getColour(staticVars::lightGreen) : problemColour;
    std::string mark = themeName(board.theme);
    // A par of 0 stands for a level not proven yet.
    if (board.par() > 0) mark += "\nPROVEN  PAR " + std::to_string(board.par());
    markText->setText(mark);
    compactMark->setText(board.par() > 0 ? "PAR\n" + std::to_string(board.par()) : std::string());
}

// ---- Editing ----

void editorScreen::paintCell(int index) {
    if (panelOpen() || index < 0 || index >= levels::levelCells) return;
    // Cells are numbered row by row, so the remainder is the column and the quotient the row. The
    // check and redraw run just when paint() returns true.
    if (board.paint(index % levels::levelWidth, index / levels::levelWidth, kind)) changed();
}

void editorScreen::pickKind(cellCode k) {
    kind = k;
    // The board is the same as before; the redraw moves the "chosen" mark in the palette.
    changed(message_);
}

void editorScreen::nextKind() {
    if (panelOpen()) return;
    pickKind(static_cast<cellCode>((static_cast<int>(kind) + 1) % levels::cellCodeCount));
}

void editorScreen::undo() {
    // An open tools panel does not block this, unlike painting; only the prove panel does.
    if (!proveOpen() && board.undo()) changed();
}

void editorScreen::redo() {
    if (!proveOpen() && board.redo()) changed();
}

void editorScreen::nextTheme() {
    if (proveOpen()) return;
    board.theme = (board.theme + 1) % editorBoard::themeCount;
    changed();
}

void editorScreen::clear() {
    if (proveOpen()) return;
    board.clear();
    changed();
}

void editorScreen::edit(const levels::levelLayout& layout, int theme, int par, std::string name) {
    // The old proof has to go before the new board arrives, or its par would be recorded for a
    // different level.
    proof_.reset();
    provePanel->setActive(false);
    board.load(layout, par);
    // Out-of-range themes are clamped here, not wrapped: a negative one becomes 0 and one too high
    // the last.
    board.theme = std::clamp(theme, 0, editorBoard::themeCount - 1);
    shelfName = std::move(name);
    cursor_ = 0;
    changed();
}

bool editorScreen::paste(std::string_view text) {
    // Refused under either panel. A code that cannot be decoded also leaves the board alone, and
    // its reason goes to the status line.
    if (panelOpen()) return false;
    std::string why;
    const std::optional<levels::sharedLevel> level = levels::decodeShareCode(text, why);
    if (!level) {
        changed(why);
        return false;
    }
    // The par is passed as 0, so a pasted level starts unproven, and the empty name makes the next
    // save pick a fresh one instead of replacing the draft edited before.
    edit(level->layout, level->theme, 0, {});
    // edit() has already redrawn without this text, so the message needs a second call.
    changed("CODE PASTED");
    return true;
}

// A press on the board starts a stroke; every cell the pointer crosses while held is painted, and
// the release ends the stroke, so undo takes the whole drag back.
void editorScreen::followPointer() {
    const inputSystem* input = engine().services.input;
    if (!input || !input->pointerPress.isPressed()) {
        // Just a stroke that began on the board is ended. A missing input system is treated like a
        // release.
        if (pointerDown_ && strokeOnBoard_) board.endStroke();
        pointerDown_ = strokeOnBoard_ = false;
        return;
    }
    const int cell = cellAt(input->pointerPosition.readValue());
    if (!pointerDown_) {
        pointerDown_ = true;
        // A press on an open panel never paints the board below it, however it moves.
        strokeOnBoard_ = cell >= 0 && !panelOpen();
        if (strokeOnBoard_) board.beginStroke();
    }
    // A held stroke may leave the board and come back; it paints nothing while cellAt() gives -1.
    if (strokeOnBoard_ && cell >= 0) paintCell(cell);
}

int editorScreen::cellAt(vec2 pixel) const {
    for (int i = 0; i < levels::levelCells; ++i)
        if (cellButtons[static_cast<std::size_t>(i)]->activeInHierarchy() &&
            screenRectOf(*cellButtons[static_cast<std::size_t>(i)]).contains(pixel))
            return i;
    return -1;
}

sceneObject* editorScreen::cursorCell() const { return cellButtons[static_cast<std::size_t>(cursor_)]; }

// ---- PLAY and PROVE ----

void editorScreen::play() {
    if (proveOpen() || !pFrontend) return;
    // Playing asks less than proving: one sister is enough, but neither may appear twice. One
    // kesta alone passes, two kestas do not, and other problems found by the check do not stop a
    // trial.
    if (check.kestas + check.wennas == 0 || check.kestas > 1 || check.wennas > 1) {
        changed(check.problem);
        return;
    }
    // The level must be handed over before the front end is told to play it.
    setCustomLevel(engine(), board.layout(), board.theme, board.par(), "editor");
    pFrontend->playCustomLevel();
}

void editorScreen::prove() {
    if (proveOpen()) return;
    if (!check.valid()) {
        changed(check.problem);
        return;
    }
    // The run is only created here; stepProof() advances it from update(), one step per frame.
    proof_ = std::make_unique<proveRun>(board.layout());
    provePanel->setActive(true);
    provePanel->setAsLastSibling();
    proveButtonText->setText("CANCEL");
    proveText->setText(outcomeText(*proof_));
    proveCode->setText({});
    proveBar->size.x = 0;
    if (uiSystem* ui = engine().services.ui) ui->setSelected(proveButton);
}

void editorScreen::stepProof() {
    // A finished run is kept until closeProve(), so its text and full result stay on the panel
    // while this block is skipped.
    if (proof_->state() == proveRun::outcome::running) {
        proof_->step();
        if (proof_->state() == proveRun::outcome::proven) {
            // Has to come before level is built, which reads the par back from the board.
            board.setProven(proof_->par());
            const levels::sharedLevel level{board.layout(), board.theme, board.par()};
            // A level that cannot be shared is still proven; its code field just stays empty.
            if (levels::shareCodeProblem(level).empty())
                proveCode->setText(readableCode(levels::encodeShareCode(level)));
        }
        proveText->setText(outcomeText(*proof_));
        if (proof_->state() != proveRun::outcome::running) proveButtonText->setText("OK");
    }
    // The bar's parent is the track; the bar grows from its left edge.
    if (const sceneObject* track = proveBar->object().parent())
        proveBar->size.x = screenRectOf(*track).width * proof_->progress();
}

void editorScreen::closeProve() {
    if (!proveOpen()) return;
    const bool cancelled = proof_ && proof_->state() == proveRun::outcome::running;
    // The text must be taken before proof_ is reset, since the run it describes is destroyed
    // there.
    const std::string answer = proof_ && !cancelled ? outcomeText(*proof_) : "PROOF CANCELLED";
    proof_.reset();
    provePanel->setActive(false);
    if (uiSystem* ui = engine().services.ui) ui->setSelected(cursorCell());
    changed(answer);
}

bool editorScreen::proveOpen() const { return provePanel && provePanel->activeSelf(); }

void editorScreen::keepSelectionInPanel() {
    uiSystem* ui = engine().services.ui;
    if (!ui) return;
    // The prove panel is tested first, so it holds the selection if both panels are open.
    if (proveOpen() && !isInside(ui->selected(), *provePanel))
        ui->setSelected(proveButton);
    else if (toolsOpen() && !isInside(ui->selected(), *toolsPanel))
        ui->setSelected(toolsPanel->findChild("tools/editorPlay"));
}

// ---- The tools on narrow screens ----

void editorScreen::fitToScreen() {
    const bool compact = screenRectOf(object()).width < compactBelow;
    // Both columns are compared, so a layout that starts with both or neither of them active is
    // put right too.
    if (compactColumn->activeSelf() == compact && toolsColumn->activeSelf() != compact) return;
    compactColumn->setActive(compact);
    toolsColumn->setActive(!compact);
    // The tools panel belongs to the compact layout and is closed when the screen becomes wide
    // enough for the column.
    if (!compact) toolsPanel->setActive(false);
}

void editorScreen::openToolsPanel() {
    if (proveOpen()) return;
    toolsPanel->setActive(true);
    toolsPanel->setAsLastSibling();
    if (uiSystem* ui = engine().services.ui) ui->setSelected(toolsPanel->findChild("tools/editorPlay"));
}

void editorScreen::fromToolsPanel(void (editorScreen::*tool)()) {
    // The panel closes before the tool runs, because tools such as nextKind() refuse to work while
    // it is open. The selection is also set first, so that prove() can then move it to its own
    // button.
    toolsPanel->setActive(false);
    if (uiSystem* ui = engine().services.ui) ui->setSelected(cursorCell());
    (this->*tool)();
}

bool editorScreen::toolsOpen() const { return toolsPanel && toolsPanel->activeSelf(); }

bool editorScreen::panelOpen() const { return proveOpen() || toolsOpen(); }

// ---- Leaving ----

void editorScreen::save() {
    if (proveOpen()) return;
    // A name is chosen at the first save and kept, even if that save fails, so later saves go to
    // the same entry.
    if (shelfName.empty()) shelfName = freeLevelName(shelfNames(engine()));
    // A level still being made is saved as it is: the list keeps it until it is finished.
    const levels::sharedLevel level{board.layout(), board.theme, board.par()};
    changed(shelfSave(engine(), shelfName, level) ? "SAVED AS " + shelfName : std::string("COULD NOT SAVE"));
}

void editorScreen::showLevels() {
    if (proveOpen() || !pFrontend) return;
    pFrontend->startMyLevels();
}

void editorScreen::back() {
    // Each call undoes one layer: first the prove panel, cancelling a proof still running, then
    // the tools panel, and last the screen itself.
    if (proveOpen()) return closeProve();
    if (toolsOpen()) {
        toolsPanel->setActive(false);
        if (uiSystem* ui = engine().services.ui) ui->setSelected(cursorCell());
        return;
    }
    if (pFrontend) pFrontend->clickBack();
}

}  // namespace kw
