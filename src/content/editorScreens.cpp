#include "content/editorScreens.h"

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

constexpr float cell = 16;
constexpr float boardWidth = cell * 11, boardHeight = cell * 8;
constexpr float toolsLeft = boardWidth + 1;
constexpr float toolRow = 16;

colour paletteColour(staticVars::colours c) { return staticVars::getColour(c); }

// A hollow square of one-pixel lines over all of `o`, so the cell below stays readable.
sceneObject& outline(sceneObject& parent, std::string name, colour c) {
    sceneObject& o = fill(parent, std::move(name));
    stretch(o, "top", {0, 0}, {1, 0}, {}, {0, 1}, {0.5f, 0}).addComponent<image>(nullptr, c);
    stretch(o, "bottom", {0, 1}, {1, 1}, {}, {0, 1}, {0.5f, 1}).addComponent<image>(nullptr, c);
    stretch(o, "left", {0, 0}, {0, 1}, {}, {1, 0}, {0, 0.5f}).addComponent<image>(nullptr, c);
    stretch(o, "right", {1, 0}, {1, 1}, {}, {1, 0}, {1, 0.5f}).addComponent<image>(nullptr, c);
    o.setActive(false);
    return o;
}

// A square with a backdrop (the button's own image), a piece on it and the cursor's frame.
button& tileButton(sceneObject& parent, std::string name, vec2 at) {
    sceneObject& o = place(parent, std::move(name), {0, 0}, at, {cell, cell}, {0, 0});
    o.addComponent<image>();
    auto& press = o.addComponent<button>();
    press.tints.selected = white;
    fill(o, "piece").addComponent<image>();
    o.addComponent<selectionLook>().marker = &outline(o, "cursor", white);
    return press;
}

void buildBoard(sceneObject& screen, editorScreen& e) {
    sceneObject& board = place(screen, "board", {0, 0}, {}, {boardWidth, boardHeight}, {0, 0});
    for (int i = 0; i < 88; ++i) {
        const int x = i % 11, y = i / 11;
        button& b = tileButton(board, "cell" + std::to_string(x) + "_" + std::to_string(y), {cell * x, cell * y});
        b.onClick.addListener([&e, i] { e.paintCell(i); });
        e.cellButtons[static_cast<std::size_t>(i)] = &b.object();
    }
}

void buildPalette(sceneObject& screen, editorScreen& e) {
    static constexpr const char* names[] = {"blank", "ladder", "monster", "rock", "dirt", "wall", "ghost", "kesta", "wenna"};
    for (int k = 0; k < levels::cellCodeCount; ++k) {
        button& b = tileButton(screen, std::string("palette_") + names[k], {cell * k, boardHeight});
        // Inside the cursor's square, so both show on the same entry.
        outline(b.object(), "chosen", paletteColour(staticVars::yellow)).getComponent<uiRect>()->size = {-2, -2};
        b.onClick.addListener([&e, k] { e.pickKind(static_cast<levels::cellCode>(k)); });
        e.paletteButtons[static_cast<std::size_t>(k)] = &b.object();
    }
}

// Two to a row across the tools column; a tool with `wide` takes the whole row.
button& tool(sceneObject& tools, const char* name, const char* caption, int row, int column, bool wide = false) {
    const float from = wide ? 0.0f : 0.5f * static_cast<float>(column);
    const float to = wide ? 1.0f : from + 0.5f;
    sceneObject& o = stretch(tools, name, {from, 0}, {to, 0}, {0, toolRow * static_cast<float>(row)}, {-1, toolRow},
                             {0, 0});
    return captionButton(o, caption);
}

void buildTools(sceneObject& screen, editorScreen& e) {
    sceneObject& tools = stretch(screen, "tools", {0, 0}, {1, 1}, {toolsLeft, 0}, {-toolsLeft - 1, 0}, {0, 0});
    tool(tools, "editorPlay", "PLAY", 0, 0).onClick.addListener([&e] { e.play(); });
    tool(tools, "editorProve", "PROVE", 0, 1).onClick.addListener([&e] { e.prove(); });
    tool(tools, "editorUndo", "UNDO", 1, 0).onClick.addListener([&e] { e.undo(); });
    tool(tools, "editorRedo", "REDO", 1, 1).onClick.addListener([&e] { e.redo(); });
    tool(tools, "editorTheme", "THEME", 2, 0).onClick.addListener([&e] { e.nextTheme(); });
    tool(tools, "editorClear", "CLEAR", 2, 1).onClick.addListener([&e] { e.clear(); });
    tool(tools, "editorSave", "SAVE", 3, 0).onClick.addListener([&e] { e.save(); });
    tool(tools, "editorOpen", "OPEN", 3, 1).onClick.addListener([&e] { e.showLevels(); });
    tool(tools, "editorBack", "BACK", 4, 0, true).onClick.addListener([&e] { e.back(); });

    textLabel& status = addText(stretch(tools, "status", {0, 0}, {1, 1}, {1, 84}, {-2, -84 - 22}, {0, 0}), "",
                                textAlignment::centre);
    status.lineSpacing = 1;
    e.statusText = &status;
    // The theme, and under it the proven mark.
    textLabel& mark = addText(stretch(tools, "mark", {0, 1}, {1, 1}, {0, -1}, {0, 20}, {0, 1}), "",
                              textAlignment::centre, paletteColour(staticVars::yellow));
    mark.lineSpacing = 1;
    e.markText = &mark;
}

void buildProvePanel(sceneObject& screen, editorScreen& e) {
    sceneObject& panel = place(screen, "provePanel", {0.5f, 0.5f}, {}, {160, 64});
    stretch(panel, "dim", {0, 0}, {1, 1}, {}, {400, 400}).addComponent<image>(nullptr, colour{0, 0, 0, 0.45f});
    stretch(panel, "shade", {0, 0}, {1, 1}, {}, {-4, -4}).addComponent<image>(nullptr, colour{0.07f, 0.07f, 0.13f, 1});
    frameImage(fill(panel, "frame"), "dialogFrame", 8);
    e.proveText = &addText(place(panel, "text", {0.5f, 0}, {0, 14}, {140, 8}), "", textAlignment::centre);
    sceneObject& track = place(panel, "track", {0.5f, 0}, {0, 28}, {120, 6});
    track.addComponent<image>(nullptr, paletteColour(staticVars::darkGrey));
    sceneObject& bar = place(track, "bar", {0, 0}, {}, {0, 6}, {0, 0});
    bar.addComponent<image>(nullptr, paletteColour(staticVars::lightBlue));
    e.proveBar = bar.getComponent<uiRect>();
    sceneObject& close = place(panel, "proveClose", {0.5f, 1}, {0, -14}, {56, 18});
    captionButton(close, "CANCEL").onClick.addListener([&e] { e.closeProve(); });
    e.proveButton = &close;
    e.proveButtonText = close.findChild("text")->getComponent<textLabel>();
    e.provePanel = &panel;
    panel.setActive(false);
}

void buildEditor(sceneObject& canvasObject, frontend& f, game& controller) {
    sceneObject& screen = fill(canvasObject, "editorScreen");
    fill(screen, "backing").addComponent<image>(nullptr, colour{0.05f, 0.05f, 0.09f, 1});
    auto& e = screen.addComponent<editorScreen>();
    e.pGame = &controller;
    e.pFrontend = &f;
    e.sisterSprites = {art("kesta/amiga/00"), art("kesta/c64/00"), art("wenna/amiga/00"), art("wenna/c64/00")};
    buildBoard(screen, e);
    buildPalette(screen, e);
    buildTools(screen, e);
    buildProvePanel(screen, e);
    f.editorScreenObject = &screen;
    f.pEditor = &e;
    screen.setActive(false);
}

// One row of the list: the name, then PLAY, EDIT, COPY and DELETE.
void listRow(sceneObject& list, myLevelsScreen& m, int row) {
    sceneObject& o = stretch(list, "row" + std::to_string(row), {0, 0}, {1, 0}, {0, 20.0f * static_cast<float>(row)},
                             {0, 18}, {0.5f, 0});
    addText(stretch(o, "name", {0, 0}, {1, 1}, {2, 0}, {-164, 0}, {0, 0.5f}), "", textAlignment::left);
    static constexpr const char* captions[] = {"PLAY", "EDIT", "COPY", "DEL"};
    static constexpr const char* names[] = {"play", "edit", "copy", "delete"};
    for (int b = 0; b < 4; ++b) {
        sceneObject& at = place(o, names[b], {1, 0.5f}, {-40.0f * static_cast<float>(3 - b), 0}, {38, 18}, {1, 0.5f});
        captionButton(at, captions[b]).onClick.addListener([&m, row, b] { m.act(row, b); });
    }
    m.rows[static_cast<std::size_t>(row)] = &o;
}

void buildMyLevels(sceneObject& canvasObject, frontend& f) {
    sceneObject& screen = fill(canvasObject, "myLevelsScreen");
    frameImage(stretch(screen, "backing", {0, 0}, {1, 1}, {}, {-8, -8}), "panelFrame", 4);
    auto& m = screen.addComponent<myLevelsScreen>();
    m.titleText = &addText(stretch(screen, "title", {0, 0}, {1, 0}, {0, 12}, {-16, 8}), "MY LEVELS",
                           textAlignment::centre, paletteColour(staticVars::yellow));
    m.pFrontend = &f;
    sceneObject& list = stretch(screen, "list", {0.5f, 0}, {0.5f, 0}, {0, 22}, {200, 100}, {0.5f, 0});
    for (int row = 0; row < myLevelsScreen::rowsPerPage; ++row) listRow(list, m, row);
    m.emptyText = &addText(stretch(screen, "empty", {0, 0}, {1, 1}, {0, -4}, {-24, -60}),
                           "NO LEVELS YET.\nMAKE ONE AND SAVE IT.", textAlignment::centre);
    sceneObject& bottom = stretch(screen, "bottom", {0.5f, 1}, {0.5f, 1}, {0, -5}, {200, 18}, {0.5f, 1});
    captionButton(place(bottom, "previousPage", {0, 0.5f}, {}, {32, 18}, {0, 0.5f}), "<").onClick.addListener([&m] {
        m.turnPage(-1);
    });
    captionButton(place(bottom, "newLevel", {0.5f, 0.5f}, {-30, 0}, {56, 18}), "NEW").onClick.addListener([&m] {
        m.newLevel();
    });
    captionButton(place(bottom, "myLevelsBack", {0.5f, 0.5f}, {30, 0}, {56, 18}), "BACK").onClick.addListener([&f] {
        f.startEditor();
    });
    captionButton(place(bottom, "nextPage", {1, 0.5f}, {}, {32, 18}, {1, 0.5f}), ">").onClick.addListener([&m] {
        m.turnPage(1);
    });
    f.myLevelsScreenObject = &screen;
    f.pMyLevels = &m;
    screen.setActive(false);
}

}  // namespace

void buildEditorScreens(sceneObject& canvasObject, frontend& f, game& controller) {
    buildEditor(canvasObject, f, controller);
    buildMyLevels(canvasObject, f);
}

}  // namespace kw
