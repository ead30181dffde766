/*
 * Builds the object trees of the level editor and of the list of saved levels, and connects them
 * to their controllers. The build functions create the widgets, add listeners that call
 * editorScreen or myLevelsScreen, and store in those components pointers to the parts that change
 * later. The listeners hold the component by reference, which works because it sits on the root of
 * the same tree as the buttons. Both screens and their panels are left inactive, and the frontend
 * receives pointers through which the screens can be reached.
 */
#include "content/editorScreens.h"

#include <iterator>
#include <string>

#include "content/screenLayout.h"
#include "content/selectionLook.h"
#include "frontend/editorScreen.h"
#include "frontend/frontend.h"
#include "frontend/myLevelsScreen.h"
#include "levelplay/game.h"
#include "levelplay/staticVars.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteLibrary.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

using namespace layout;

// The other parts are placed from these sizes: the palette row starts at boardHeight, directly
// below the board, and the tools start one unit to the right of it. Changing cell therefore moves
// them all.
constexpr float cell = 16;
constexpr float boardWidth = cell * levels::levelWidth, boardHeight = cell * levels::levelHeight;
constexpr float toolsLeft = boardWidth + 1;
constexpr float toolRow = 16;

colour paletteColour(staticVars::colours c) { return staticVars::getColour(c); }

// A hollow square of one-pixel lines over all of `o`, so the cell below stays readable.
sceneObject& outline(sceneObject& parent, std::string name, colour c) {
    sceneObject& o = fill(parent, std::move(name));
    // Each line is anchored to one edge, stretched along it and one unit thick. The last pair puts
    // its pivot on that same edge, so the line lies inside the square and does not touch the
    // neighbouring cell.
    stretch(o, "top", {0, 0}, {1, 0}, {}, {0, 1}, {0.5f, 0}).addComponent<image>(nullptr, c);
    stretch(o, "bottom", {0, 1}, {1, 1}, {}, {0, 1}, {0.5f, 1}).addComponent<image>(nullptr, c);
    stretch(o, "left", {0, 0}, {0, 1}, {}, {1, 0}, {0, 0.5f}).addComponent<image>(nullptr, c);
    stretch(o, "right", {1, 0}, {1, 1}, {}, {1, 0}, {1, 0.5f}).addComponent<image>(nullptr, c);
    // Starts hidden; whoever holds the returned object decides when it shows.
    o.setActive(false);
    return o;
}

// A square with a backdrop (the button's own image), a piece on it and the cursor's frame.
button& tileButton(sceneObject& parent, std::string name, vec2 at) {
    sceneObject& o = place(parent, std::move(name), {0, 0}, at, {cell, cell}, {0, 0});
    // The backdrop and the piece are separate images, so one can change without the other.
    o.addComponent<image>();
    auto& press = o.addComponent<button>();
    // White leaves the backdrop's colours as they are, so that the cursor's frame alone marks the
    // selection.
    press.tints.selected = white;
    fill(o, "piece").addComponent<image>();
    o.addComponent<selectionLook>().marker = &outline(o, "cursor", white);
    return press;
}

void buildBoard(sceneObject& screen, editorScreen& e) {
    sceneObject& board = place(screen, "board", {0, 0}, {}, {boardWidth, boardHeight}, {0, 0});
    for (int i = 0; i < levels::levelCells; ++i) {
        // Cells are numbered row by row from the top left: the index levelWidth + 2 is x 2, y 1.
        const int x = i % levels::levelWidth, y = i / levels::levelWidth;
        const std::string name = "cell" + std::to_string(x) + "_" + std::to_string(y);
        button& b = tileButton(board, name, {cell * static_cast<float>(x), cell * static_cast<float>(y)});
        // i is captured by value because the loop goes on changing it. The same number indexes
        // cellButtons, which keeps button and cell matched.
        b.onClick.addListener([&e, i] { e.paintCell(i); });
        e.cellButtons[static_cast<std::size_t>(i)] = &b.object();
    }
}

void buildPalette(sceneObject& screen, editorScreen& e) {
    // The order has to follow levels::cellCode, since k both picks the name and becomes the code
    // given to pickKind. With a cellCodeCount above nine the loop would read past the end, so a
    // new code needs a name here.
    static constexpr const char* names[] = {"blank", "ladder", "monster", "rock", "dirt",
                                            "wall",  "ghost",  "kesta",   "wenna"};
    for (int k = 0; k < levels::cellCodeCount; ++k) {
        button& b = tileButton(screen, std::string("palette_") + names[k], {cell * k, boardHeight});
        // Inside the cursor's square, so both show on the same entry.
        sceneObject& chosen = outline(b.object(), "chosen", paletteColour(staticVars::yellow));
        // The rect fills its parent, so this size is a difference: 2 less each way makes the
        // 16-unit square 14, one unit in on every side.
        chosen.getComponent<uiRect>()->size = {-2, -2};
        b.onClick.addListener([&e, k] { e.pickKind(static_cast<levels::cellCode>(k)); });
        e.paletteButtons[static_cast<std::size_t>(k)] = &b.object();
    }
}

// A framed box in the middle of the screen over everything below it, dimmed; hidden until opened.
sceneObject& modalBox(sceneObject& screen, const char* name, vec2 size) {
    // The children are made from back to front: dimming, opaque shade, frame. The panel is
    // returned still active; each caller adds its content and then hides it.
    sceneObject& panel = place(screen, name, {0.5f, 0.5f}, {}, size);
    // 400 units larger than the panel each way, 200 on every side: for a 184 × 96 panel it covers
    // 584 × 496.
    stretch(panel, "dim", {0, 0}, {1, 1}, {}, {400, 400})
        .addComponent<image>(nullptr, colour{0, 0, 0, 0.45f});
    // Two units in from each edge, so the opaque area stays within the frame.
    stretch(panel, "shade", {0, 0}, {1, 1}, {}, {-4, -4})
        .addComponent<image>(nullptr, colour{0.07f, 0.07f, 0.13f, 1});
    frameImage(fill(panel, "frame"), "dialogFrame", 8);
    return panel;
}

// The tools in reading order; BACK is last.
struct toolSpec {
    const char* name;
    const char* caption;
    // A member pointer lets one table serve both grids, whether the action is called directly or
    // through fromToolsPanel.
    void (editorScreen::*action)();
};
constexpr toolSpec toolList[] = {
    {"editorPlay", "PLAY", &editorScreen::play},        {"editorProve", "PROVE", &editorScreen::prove},
    {"editorUndo", "UNDO", &editorScreen::undo},        {"editorRedo", "REDO", &editorScreen::redo},
    {"editorTheme", "THEME", &editorScreen::nextTheme}, {"editorClear", "CLEAR", &editorScreen::clear},
    {"editorSave", "SAVE", &editorScreen::save},        {"editorOpen", "OPEN", &editorScreen::showLevels},
    {"editorBack", "BACK", &editorScreen::back},
};
constexpr int toolCount = static_cast<int>(std::size(toolList));

// `columns` to a row of 16 pixels across `parent`; the last tool, if alone on its row, takes it whole.
void toolGrid(sceneObject& parent, editorScreen& e, int columns, float top, bool fromMenu) {
    for (int i = 0; i < toolCount; ++i) {
        const toolSpec& t = toolList[i];
        const int row = i / columns, column = i % columns;
        // With nine tools in two columns, the last has i = 8, row 4, column 0, and spans the row.
        // In three columns it lands in row 2, column 2, and keeps its third.
        const bool alone = i == toolCount - 1 && column == 0;
        const float width = 1.0f / static_cast<float>(columns);
        const float from = alone ? 0.0f : width * static_cast<float>(column);
        const float to = alone ? 1.0f : from + width;
        // The sides are fractions of the parent's width, so the grid follows any column width; the
        // −1 leaves a one-unit gap between neighbours.
        sceneObject& o = stretch(parent, t.name, {from, 0}, {to, 0},
                                 {0, top + toolRow * static_cast<float>(row)}, {-1, toolRow}, {0, 0});
        button& b = captionButton(o, t.caption);
        const auto action = t.action;
        // Buttons in the panel hand the method over instead of calling it, so the editor can deal
        // with the open panel as well as the action.
        if (fromMenu)
            b.onClick.addListener([&e, action] { e.fromToolsPanel(action); });
        else
            b.onClick.addListener([&e, action] { (e.*action)(); });
    }
}

// The size is relative to the whole parent, so a negative one leaves space free: offset 84 with
// height −106 starts 84 down and ends 22 above the bottom. The text is empty until the editor sets
// it.
textLabel& statusLabel(sceneObject& parent, const char* name, vec2 offset, vec2 size) {
    textLabel& status =
        addText(stretch(parent, name, {0, 0}, {1, 1}, offset, size, {0, 0}), "", textAlignment::centre);
    status.lineSpacing = 1;
    return status;
}

// Wide screens: the tools two to a row, the check and the marks below them.
void buildTools(sceneObject& screen, editorScreen& e) {
    // As wide as the screen minus toolsLeft and one unit of margin, so the column takes whatever
    // the board leaves.
    sceneObject& tools =
        stretch(screen, "tools", {0, 0}, {1, 1}, {toolsLeft, 0}, {-toolsLeft - 1, 0}, {0, 0});
    toolGrid(tools, e, 2, 0, false);
    // Nine tools in two columns make five rows of 16, 80 units in all, so 84 leaves a gap of 4.
    // The 22 kept free below hold the mark, 20 high and one unit up from the bottom.
    e.statusText = &statusLabel(tools, "status", {1, 84}, {-2, -84 - 22});
    // The theme, and under it the proven mark.
    textLabel& mark = addText(stretch(tools, "mark", {0, 1}, {1, 1}, {0, -1}, {0, 20}, {0, 1}), "",
                              textAlignment::centre, paletteColour(staticVars::yellow));
    mark.lineSpacing = 1;
    e.markText = &mark;
    e.toolsColumn = &tools;
}

// Screens narrower than 16:9: a menu button opens the tools in a panel over the board; the column
// keeps a mark of the check and the par.
void buildCompactTools(sceneObject& screen, editorScreen& e) {
    sceneObject& column =
        stretch(screen, "compact", {0, 0}, {1, 1}, {toolsLeft, 0}, {-toolsLeft - 1, 0}, {0, 0});
    sceneObject& menu = stretch(column, "toolsMenu", {0, 0}, {1, 0}, {}, {0, 18}, {0.5f, 0});
    framedButton(menu).onClick.addListener([&e] { e.openToolsPanel(); });
    // Bars at −4, 0 and 4 around the button's centre form the menu icon.
    for (int line = 0; line < 3; ++line)
        place(menu, "line" + std::to_string(line), {0.5f, 0.5f}, {0, -4.0f + 4.0f * static_cast<float>(line)},
              {10, 2})
            .addComponent<image>(nullptr, white);
    // The 24 units above clear the 18-unit menu button, and the 24 below clear the mark.
    e.compactStatus = &statusLabel(column, "status", {0, 24}, {0, -24 - 24});
    textLabel& mark = addText(stretch(column, "mark", {0, 1}, {1, 1}, {0, -1}, {0, 20}, {0, 1}), "",
                              textAlignment::centre, paletteColour(staticVars::yellow));
    mark.lineSpacing = 1;
    e.compactMark = &mark;
    // This column takes the same place as the wide one and neither is hidden here; the two
    // pointers let the editor choose between them.
    e.compactColumn = &column;

    // A child of the screen, not of the narrow column, so it is centred on the whole screen and
    // can be wider than the column.
    sceneObject& panel = modalBox(screen, "toolsPanel", {184, 96});
    sceneObject& grid = stretch(panel, "tools", {0, 0}, {1, 0}, {0, 8}, {-16, 52}, {0.5f, 0});
    // Three columns give three rows, 48 units, which fit the grid's 52. Starting at 8 they end at
    // 56, ahead of the status text at 62.
    toolGrid(grid, e, 3, 0, true);
    e.panelStatus = &statusLabel(panel, "status", {8, 62}, {-16, -68});
    e.toolsPanel = &panel;
    panel.setActive(false);
}

void buildProvePanel(sceneObject& screen, editorScreen& e) {
    sceneObject& panel = modalBox(screen, "provePanel", {196, 100});
    e.proveText = &addText(place(panel, "text", {0.5f, 0}, {0, 14}, {176, 8}), "", textAlignment::centre);
    sceneObject& track = place(panel, "track", {0.5f, 0}, {0, 26}, {150, 6});
    track.addComponent<image>(nullptr, paletteColour(staticVars::darkGrey));
    // Starts with no width and is pinned to the track's left end, so widening it through proveBar
    // fills the track to the right; 150 is full.
    sceneObject& bar = place(track, "bar", {0, 0}, {}, {0, 6}, {0, 0});
    bar.addComponent<image>(nullptr, paletteColour(staticVars::lightBlue));
    e.proveBar = bar.getComponent<uiRect>();
    // A proven level's share code, in groups to read aloud.
    textLabel& code = addText(place(panel, "code", {0.5f, 0}, {0, 52}, {176, 36}), "", textAlignment::centre,
                              paletteColour(staticVars::teal));
    code.lineSpacing = 1;
    e.proveCode = &code;
    sceneObject& close = place(panel, "proveClose", {0.5f, 1}, {0, -14}, {56, 18});
    captionButton(close, "CANCEL").onClick.addListener([&e] { e.closeProve(); });
    e.proveButton = &close;
    // Depends on captionButton having made a child called "text". The label is kept so that the
    // caption can change from CANCEL.
    e.proveButtonText = close.findChild("text")->getComponent<textLabel>();
    e.provePanel = &panel;
    panel.setActive(false);
}

void buildEditor(sceneObject& canvasObject, frontend& f, game& controller) {
    sceneObject& screen = fill(canvasObject, "editorScreen");
    fill(screen, "backing").addComponent<image>(nullptr, colour{0.05f, 0.05f, 0.09f, 1});
    // Added before the parts are built, because each builder takes it by reference and stores its
    // pointers in it.
    auto& e = screen.addComponent<editorScreen>();
    e.pGame = &controller;
    e.pFrontend = &f;
    // Ordered by sister, then by look: the second sister adds 2 to the index and c64 adds 1, so
    // wenna in c64 is entry 3.
    e.sisterSprites = {art("kesta/amiga/00"), art("kesta/c64/00"), art("wenna/amiga/00"),
                       art("wenna/c64/00")};
    buildBoard(screen, e);
    buildPalette(screen, e);
    buildTools(screen, e);
    buildCompactTools(screen, e);
    // The panels are made after the board, the palette and the tools, as they have to lie over
    // them.
    buildProvePanel(screen, e);
    f.editorScreenObject = &screen;
    f.pEditor = &e;
    screen.setActive(false);
}

// One row of the list: the name, then PLAY, EDIT, COPY and DELETE.
void listRow(sceneObject& list, myLevelsScreen& m, int row) {
    // Rows are 18 high and 20 apart, so row 2 starts at 40 and two units stay free between rows.
    sceneObject& o = stretch(list, "row" + std::to_string(row), {0, 0}, {1, 0},
                             {0, 20.0f * static_cast<float>(row)}, {0, 18}, {0.5f, 0});
    // The buttons at the right; the name has what is left, on one line.
    constexpr float buttonWidth = 33, buttonStep = 35;
    // The name ends 142 units from the right edge. PLAY's left edge is at 105 + 33 = 138, which
    // leaves a gap of 4.
    addText(stretch(o, "name", {0, 0}, {1, 1}, {2, 0}, {-4 * buttonStep - 4, 0}, {0, 0.5f}), "",
            textAlignment::left)
        .wrap = false;
    static constexpr const char* captions[] = {"PLAY", "EDIT", "COPY", "DEL"};
    static constexpr const char* names[] = {"play", "edit", "copy", "delete"};
    for (int b = 0; b < 4; ++b) {
        // Counted from the right edge: PLAY, b = 0, is at −105, and DEL, b = 3, is flush with the
        // edge.
        sceneObject& at = place(o, names[b], {1, 0.5f}, {-buttonStep * static_cast<float>(3 - b), 0},
                                {buttonWidth, 18}, {1, 0.5f});
        // act receives the button's index, 0 to 3, so reordering the captions changes what it is
        // asked to do. row is the place on the page, not the number of a level, since the same
        // rows serve every page.
        captionButton(at, captions[b]).onClick.addListener([&m, row, b] { m.act(row, b); });
    }
    m.rows[static_cast<std::size_t>(row)] = &o;
}

// "KEEP THIS LEVEL?" with YES on the left and NO on the right; NO comes first among the
// children, so it is the button the question opens on.
void buildKeepQuestion(sceneObject& screen, myLevelsScreen& m) {
    sceneObject& panel = modalBox(screen, "keepPanel", {160, 56});
    addText(place(panel, "text", {0.5f, 0}, {0, 14}, {144, 8}), "KEEP THIS LEVEL?", textAlignment::centre);
    // The offsets of 30 and −30 alone set the sides, so creating NO first does not change the
    // layout.
    captionButton(place(panel, "keepNo", {0.5f, 1}, {30, -14}, {48, 18}), "NO").onClick.addListener([&m] {
        m.keepNo();
    });
    captionButton(place(panel, "keepYes", {0.5f, 1}, {-30, -14}, {48, 18}), "YES").onClick.addListener([&m] {
        m.keepYes();
    });
    m.keepPanel = &panel;
    panel.setActive(false);
}

void buildMyLevels(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "myLevelsScreen");
    frameImage(stretch(screen, "backing", {0, 0}, {1, 1}, {}, {-8, -8}), "panelFrame", 4);
    auto& m = screen.addComponent<myLevelsScreen>();
    m.titleText = &addText(stretch(screen, "title", {0, 0}, {1, 0}, {0, 12}, {-16, 8}), "MY LEVELS",
                           textAlignment::centre, paletteColour(staticVars::yellow));
    m.pFrontend = &f;
    sceneObject& list = stretch(screen, "list", {0, 0}, {1, 0}, {0, 22}, {-16, 100}, {0.5f, 0});
    // A height of 100 has room for five rows, the last ending at 4 × 20 + 18 = 98; a larger
    // rowsPerPage needs a taller list.
    for (int row = 0; row < myLevelsScreen::rowsPerPage; ++row) listRow(list, m, row);
    m.emptyText = &addText(stretch(screen, "empty", {0, 0}, {1, 1}, {0, -4}, {-24, -60}),
                           "NO LEVELS YET.\nMAKE ONE AND SAVE IT.", textAlignment::centre);
    // Across the 200 units, the page buttons take 32 at each end and the two middle ones reach
    // from −58 to 58, which leaves 10 on either side of them.
    sceneObject& bottom = stretch(screen, "bottom", {0.5f, 1}, {0.5f, 1}, {0, -5}, {200, 18}, {0.5f, 1});
    captionButton(place(bottom, "previousPage", {0, 0.5f}, {}, {32, 18}, {0, 0.5f}), "<")
        .onClick.addListener([&m] { m.turnPage(-1); });
    captionButton(place(bottom, "newLevel", {0.5f, 0.5f}, {-30, 0}, {56, 18}), "NEW")
        .onClick.addListener([&m] { m.newLevel(); });
    captionButton(place(bottom, "myLevelsBack", {0.5f, 0.5f}, {30, 0}, {56, 18}), "BACK")
        .onClick.addListener([&m] { m.back(); });
    captionButton(place(bottom, "nextPage", {1, 0.5f}, {}, {32, 18}, {1, 0.5f}), ">")
        .onClick.addListener([&m] { m.turnPage(1); });
    // Built after the list and the bottom row, so that its dimming covers them.
    buildKeepQuestion(screen, m);
    f.myLevelsScreenObject = &screen;
    f.pMyLevels = &m;
    screen.setActive(false);
}

}  // namespace

// The editor keeps the addresses of f and controller, and the list keeps that of f, so both
// objects must outlive the screens built here.
void buildEditorScreens(sceneObject& canvasObject, frontend& f, game& controller) {
    buildEditor(canvasObject, f, controller);
    buildMyLevels(canvasObject, f);
}

}  // namespace kw
