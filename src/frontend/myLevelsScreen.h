#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace kw {

class frontend;
class sceneObject;
class textLabel;

// The player's own levels, a page of rows at a time: each row names a level and has PLAY, EDIT,
// COPY and DEL (a second press of DEL, which then asks "SURE?", deletes). NEW starts an empty
// level in the editor; BACK goes back to the editor.
class myLevelsScreen : public script {
public:
    static constexpr int rowsPerPage = 5;
    enum action { playIt = 0, editIt, copyIt, deleteIt };

    // ---- Editor-set ----
    frontend* pFrontend = nullptr;
    // Each row: a child "name" text label and the buttons "play", "edit", "copy", "delete".
    std::array<sceneObject*, rowsPerPage> rows{};
    textLabel* titleText = nullptr;  // "MY LEVELS", and the page when there are several
    textLabel* emptyText = nullptr;  // shown while there are none

    // Reads the names from the shelf again and shows the page that holds `focus` (if any).
    void refresh(const std::string& focus = {});
    void act(int row, int what);
    void turnPage(int direction);
    void newLevel();
    // The first control of the screen, for the selection when it opens.
    sceneObject* firstControl() const;

    const std::vector<std::string>& names() const { return names_; }

private:
    void showPage();
    std::string nameAt(int row) const;

    std::vector<std::string> names_;
    int page_ = 0;
    std::string confirmDelete_;  // the level whose DEL was pressed once
};

}  // namespace kw
