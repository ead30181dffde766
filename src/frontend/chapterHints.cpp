/*
 * Picks the hint text for a chapter and shows it in the front end's tutorial panel.
 */
#include "frontend/chapterHints.h"

#include <stdexcept>

#include "frontend/frontend.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/textLabel.h"

namespace kw {

const char* chapterHintText(int chapter, bool forced) {
    // Indices 0 and 1 get the same text whatever forced says; the flag counts from index 2 on.
    if (chapter < 2) return chapterHints::completeAll;
    return forced ? chapterHints::allUnlocked : chapterHints::eightyPercent;
}

void frontend::showChapterTutorial(bool forced) {
    savedButton = currentSelection();
    textLabel* text = tutorialPanel->getComponentInChildren<textLabel>(true);
    if (!text) throw std::logic_error("frontend: tutorialPanel has no text label");
    text->setText(chapterHintText(chapter_, forced));
    openPanel(*tutorialPanel);
}

}  // namespace kw
