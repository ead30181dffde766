#pragma once
#include <array>
#include <string>
#include <vector>

#include "model/shareCode.h"
#include "platform/core/component.h"

namespace kw {

class frontend;
class sceneObject;
class textLabel;

// The player's own levels, a page of rows at a time: each row names a level and has PLAY, EDIT,
// COPY and DEL (a second press of DEL, which then asks "SURE?", deletes). NEW starts an empty
// level in the editor; BACK goes back to the editor. Back from a level a share code opened, it
// asks once "KEEP THIS LEVEL?" (NO selected first); YES saves it as the first free "LEVEL N".
class myLevelsScreen : public script {
public:
    static constexpr int rowsPerPage = 5;
    enum action { playIt = 0, editIt, copyIt, deleteIt };

    // ---- Editor-set ----
    frontend* pFrontend = nullptr;
    // Each row: a child "name" text label and the buttons "play", "edit", "copy", "delete".
    std::array<sceneObject*, rowsPerPage> rows{};
    textLabel* titleText = nullptr;    // "MY LEVELS", and the page when there are several
    textLabel* emptyText = nullptr;    // shown while there are none
    sceneObject* keepPanel = nullptr;  // "KEEP THIS LEVEL?": its first button says NO, its second YES

    // Reads the names from the shelf again and shows the page that holds `focus` (if any).
    void refresh(const std::string& focus = {});
    void act(int row, int what);
    void turnPage(int direction);
    void newLevel();
    void back();  // answers NO to the question, else goes back to the editor
    void keepYes();
    void keepNo();
    bool keepOpen() const;
    // The first control of the screen, for the selection when it opens.
    sceneObject* firstControl() const;

    const std::vector<std::string>& names() const { return names_; }

    void update() override;

private:
    void showPage();
    void askToKeep();
    void closeKeep();
    std::string nameAt(int row) const;

    std::vector<std::string> names_;
    int page_ = 0;
    std::string confirmDelete_;   // the level whose DEL was pressed once
    levels::sharedLevel toKeep_;  // the level the question is about
};

}  // namespace kw
