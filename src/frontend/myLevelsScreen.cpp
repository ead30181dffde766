/*
 * Lists the player's saved levels in pages and plays, edits, copies or deletes them. refresh reads
 * the names from the shelf, sorts them and picks the page; showPage then draws the rows from
 * names_, page_ and confirmDelete_, so a change to these needs showPage to become visible. Actions
 * find their level through nameAt, by page and row. A modal question about keeping a shared level
 * can lie over the list, and while it is open the list's actions do nothing.
 */
#include "frontend/myLevelsScreen.h"

#include <algorithm>
#include <stdexcept>

#include "editor/levelNames.h"
#include "frontend/draftShelf.h"
#include "frontend/editorScreen.h"
#include "frontend/frontend.h"
#include "levelplay/customLevel.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

// Accepts null, so the result of findChild can be passed straight in.
textLabel* labelOf(sceneObject* o) { return o ? o->getComponentInChildren<textLabel>(true) : nullptr; }

}  // namespace

void myLevelsScreen::refresh(const std::string& focus) {
    if (!pFrontend || !titleText || !emptyText)
        throw std::logic_error("myLevelsScreen: a field of the layout is not set");
    names_ = shelfNames(engine());
    std::sort(names_.begin(), names_.end(), namesInOrder);
    confirmDelete_.clear();
    const auto at = std::find(names_.begin(), names_.end(), focus);
    // Integer division gives the page: the name at index 7 is on page 1, counted from 0. An empty
    // or unknown focus leaves page_ as it was.
    if (at != names_.end()) page_ = static_cast<int>(at - names_.begin()) / rowsPerPage;
    showPage();
    askToKeep();
}

void myLevelsScreen::showPage() {
    // Rounds up, so 11 names need 3 pages; an empty list still counts as one page.
    const int pages = std::max(1, (static_cast<int>(names_.size()) + rowsPerPage - 1) / rowsPerPage);
    // Brings the page back in range after a deletion empties the last one or turnPage steps past
    // an end.
    page_ = std::clamp(page_, 0, pages - 1);
    for (int row = 0; row < rowsPerPage; ++row) {
        sceneObject* o = rows[static_cast<std::size_t>(row)];
        const std::string name = nameAt(row);
        o->setActive(!name.empty());
        if (textLabel* label = labelOf(o->findChild("name"))) label->setText(name);
        // The test for an empty name matters: confirmDelete_ is usually empty too and would
        // otherwise match an unused row.
        if (textLabel* del = labelOf(o->findChild("delete")))
            del->setText(!name.empty() && name == confirmDelete_ ? "SURE?" : "DEL");
    }
    emptyText->object().setActive(names_.empty());
    titleText->setText(pages > 1 ? "MY LEVELS  " + std::to_string(page_ + 1) + "/" + std::to_string(pages)
                                 : std::string("MY LEVELS"));
    uiSystem* ui = engine().services.ui;
    // Hiding a row can hide the selected control, so the selection then moves to one that is
    // visible.
    if (ui && ui->selected() && !ui->selected()->activeInHierarchy()) ui->setSelected(firstControl());
}

std::string myLevelsScreen::nameAt(int row) const {
    // Row 2 of page 1 is index 7; a row past the end yields an empty name, which callers treat as
    // no level.
    const std::size_t i = static_cast<std::size_t>(page_ * rowsPerPage + row);
    return i < names_.size() ? names_[i] : std::string();
}

void myLevelsScreen::act(int row, int what) {
    const std::string name = nameAt(row);
    if (name.empty() || !pFrontend || keepOpen()) return;
    pFrontend->buttonClick();
    if (what == deleteIt) {
        // The confirmation is tied to the name and not the row, so a second press deletes just the
        // level that was asked about.
        if (confirmDelete_ != name) {
            confirmDelete_ = name;
            return showPage();
        }
        shelfRemove(engine(), name);
        return refresh();
    }
    // Choosing another action withdraws a pending "SURE?".
    confirmDelete_.clear();
    const std::optional<levels::sharedLevel> level = shelfLoad(engine(), name);
    if (!level) return refresh();  // gone or damaged since the list was read
    if (what == copyIt) {
        const std::string copy = freeLevelName(names_);
        shelfSave(engine(), copy, *level);
        // Passing the new name turns to the page where the copy was sorted in.
        return refresh(copy);
    }
    if (what == editIt) {
        // The editor gets the level first; startEditor then asks for the screen change.
        pFrontend->pEditor->edit(level->layout, level->theme, level->par, name);
        return pFrontend->startEditor();
    }
    // PLAY is what remains once the other actions have returned.
    setCustomLevel(engine(), level->layout, level->theme, level->par, "myLevels");
    pFrontend->playCustomLevel();
}

void myLevelsScreen::turnPage(int direction) {
    if (keepOpen()) return;
    if (pFrontend) pFrontend->buttonClick();
    // May leave the range for a moment; showPage clamps it.
    page_ += direction;
    confirmDelete_.clear();
    showPage();
}

void myLevelsScreen::newLevel() {
    if (!pFrontend || keepOpen()) return;
    pFrontend->pEditor->edit({}, 0, 0, {});
    pFrontend->startEditor();
}

void myLevelsScreen::back() {
    // While the question is open, BACK only answers it and the screen stays.
    if (keepOpen()) return keepNo();
    if (pFrontend) pFrontend->startEditor();
}

// ---- Keeping a level a share code opened ----

void myLevelsScreen::askToKeep() {
    customLevel& custom = customLevelOf(engine());
    // Without a panel the offer is left standing, since the flag is cleared below this check.
    if (!custom.offerToKeep || !keepPanel) return;
    custom.offerToKeep = false;  // asked once, whatever the answer
    toKeep_ = {custom.layout, custom.theme, custom.par};
    keepPanel->setActive(true);
    keepPanel->setAsLastSibling();
    // The panel is already active, so firstControl returns its NO button.
    if (uiSystem* ui = engine().services.ui) ui->setSelected(firstControl());
}

bool myLevelsScreen::keepOpen() const { return keepPanel && keepPanel->activeSelf(); }

void myLevelsScreen::keepYes() {
    if (!keepOpen()) return;
    // The par is the one the code carried and the level was just played with.
    const std::string name = freeLevelName(shelfNames(engine()));
    const bool saved = shelfSave(engine(), name, toKeep_);
    closeKeep();
    refresh(name);
    // Comes after refresh, which sets the title itself and would overwrite the message.
    if (!saved) titleText->setText("COULD NOT SAVE IT");
}

void myLevelsScreen::keepNo() {
    if (keepOpen()) closeKeep();
}

void myLevelsScreen::closeKeep() {
    if (pFrontend) pFrontend->buttonClick();
    // Hidden before firstControl is asked, which then returns a control of the list.
    keepPanel->setActive(false);
    if (uiSystem* ui = engine().services.ui) ui->setSelected(firstControl());
}

// The question is modal: pad, keys and pointer keep the selection on its buttons.
void myLevelsScreen::update() {
    uiSystem* ui = engine().services.ui;
    if (!keepOpen() || !ui) return;
    // Climbs from the selection to its ancestors; meeting the panel means the selection is already
    // inside it.
    for (const sceneObject* o = ui->selected(); o; o = o->parent())
        if (o == keepPanel) return;
    ui->setSelected(firstControl());
}

sceneObject* myLevelsScreen::firstControl() const {
    if (keepOpen()) return keepPanel->findChild("keepNo");
    // With names present the first row is filled on every page, since page_ is clamped.
    if (!names_.empty() && rows[0]) return rows[0]->findChild("play");
    return object().findChild("bottom/newLevel");
}

}  // namespace kw
