#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "editor/editorBoard.h"
#include "editor/levelCheck.h"
#include "editor/proveRun.h"
#include "platform/core/component.h"
#include "platform/core/vec.h"
#include "platform/render/sprite.h"

namespace kw {

class frontend;
class game;
class sceneObject;
class textLabel;
class uiRect;

// The level editor's screen: an 11 x 8 board of cell buttons drawn in the theme and look, the
// palette of the nine kinds, and the buttons PLAY, PROVE, UNDO, REDO, THEME, CLEAR, SAVE, OPEN
// and BACK. Pad and keys move the UI's selection over the cells (the cursor), fire paints the
// chosen kind there, the hint button picks the next kind; a tap paints a cell and a drag paints
// every cell it crosses, as one edit. The check of the level is shown under the buttons and the
// cells that would fall are tinted.
class editorScreen : public script {
public:
    // ---- Editor-set ----
    game* pGame = nullptr;          // the look, the tile sheets, the theme scenes
    frontend* pFrontend = nullptr;  // PLAY hands over to it
    // Each cell: a button whose own image is the backdrop, with a child "piece" image.
    std::array<sceneObject*, levels::levelCells> cellButtons{};
    // Each kind, in cell-code order: a button with a child "piece" image and a child "chosen".
    std::array<sceneObject*, levels::cellCodeCount> paletteButtons{};
    // Kesta's and Wenna's standing frames: 16-bit, then 8-bit.
    std::array<const sprite*, 4> sisterSprites{};
    textLabel* statusText = nullptr;    // the check's problem, or what was just done
    textLabel* markText = nullptr;      // the theme and the proven mark
    sceneObject* provePanel = nullptr;  // modal while PROVE runs and shows its answer
    uiRect* proveBar = nullptr;         // stretched from the left by the progress
    textLabel* proveText = nullptr;
    textLabel* proveCode = nullptr;      // the share code of a level just proven
    sceneObject* proveButton = nullptr;  // CANCEL while running, OK after
    textLabel* proveButtonText = nullptr;
    // Screens narrower than compactBelow pixels show the compact column (a menu button opening the
    // tools panel, a mark of the check, the par) instead of the tools column.
    sceneObject* toolsColumn = nullptr;
    sceneObject* compactColumn = nullptr;
    sceneObject* toolsPanel = nullptr;
    textLabel* compactStatus = nullptr;  // "OK" or "!"
    textLabel* compactMark = nullptr;    // the par of a proven level
    textLabel* panelStatus = nullptr;    // the check in the tools panel
    static constexpr float compactBelow = 256;

    // ---- State ----
    editorBoard board;
    levels::cellCode kind = levels::cellCode::wall;
    levelCheck check;
    std::string shelfName;  // the saved level this draft belongs to, empty for a new one

    void start() override;
    void update() override;

    // The buttons' actions.
    void paintCell(int index);
    void pickKind(levels::cellCode k);
    void nextKind();
    void undo();
    void redo();
    void nextTheme();
    void clear();
    void play();
    void prove();
    void closeProve();  // cancels a proof that runs, or closes its answer
    void save();
    void showLevels();
    void back();  // closes the tools or the prove panel, else goes to the main screen
    void openToolsPanel();
    // A tool pressed in the tools panel: the panel closes, then the tool acts.
    void fromToolsPanel(void (editorScreen::*tool)());
    bool toolsOpen() const;
    bool panelOpen() const;  // the tools or the prove panel

    // A level from elsewhere (my levels, a pasted code) to edit, with no history.
    void edit(const levels::levelLayout& layout, int theme, int par, std::string name);
    // Text the platform pasted: a share code becomes a new level to edit; anything else leaves the
    // board alone and says why. False when it was no level. A par a code claims is not taken: the
    // editor marks only what it proved itself, and proving again takes a moment.
    bool paste(std::string_view text);
    bool proveOpen() const;
    const proveRun* proof() const { return proof_.get(); }  // the proof on show, if any
    const std::string& message() const { return message_; }
    sceneObject* cursorCell() const;  // the control to select when the screen opens
    // The cell under a framebuffer pixel, or -1.
    int cellAt(vec2 pixel) const;

private:
    void changed(std::string message = {});
    void drawCell(int index);
    void drawPalette();
    void followPointer();
    void keepSelectionInPanel();
    void fitToScreen();
    void stepProof();
    const sprite* kindSprite(levels::cellCode k) const;

    std::unique_ptr<proveRun> proof_;
    std::string message_;
    bool pointerDown_ = false;
    bool strokeOnBoard_ = false;
    int cursor_ = 0;
    bool drawnAmiga_ = false;
};

// "CAVES", "SPACE", "EGYPT", "WATER", "SPOOKY".
const char* themeName(int theme);

}  // namespace kw
