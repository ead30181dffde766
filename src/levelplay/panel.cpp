// The in-game panel beside the level: the level plate with three digits and the rewind, restart
// and quit icons; its hit test, what each icon does, and the confirmation dialog.
#include <stdexcept>
#include <vector>

#include "effects/panelIcon.h"
#include "effects/panelNumberScript.h"
#include "levelplay/game.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/button.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiSystem.h"

namespace kw {

const std::vector<int> game::panelElements = {panelIcon::level, panelIcon::rewind, panelIcon::restart,
                                              panelIcon::quit, panelIcon::hint};

namespace {

template <class glyph>
glyph& glyphOf(sceneObject& made, const objectTemplate& tmpl) {
    auto* script = made.getComponent<glyph>();
    if (!script || !made.getComponent<spriteRenderer>())
        throw std::logic_error("panel template '" + tmpl.name +
                               "' needs a spriteRenderer and its glyph script");
    return *script;
}

}  // namespace

void game::initialisePanel() {
    panelPositions.clear();
    const camera* cam = mainCamera(engine());
    if (!cam) throw std::logic_error("initialisePanel: the scene has no main camera");
    const float h = cam->orthographicSize;
    const float w = cam->aspect * 2 * h;
    const int n = static_cast<int>(panelElements.size());

    // The camera's left edge is at x = −0.5 (normal) or 0 (alternate); its top edge at y = 0.5.
    float x = 0, y = 0, gap = 0, step = 0;
    if (alternateLayout_) {
        step = w / static_cast<float>(n);
        x = step * 0.66f;
        y = -8;
    } else {
        // Halfway between the level's right edge and the screen's.
        x = static_cast<float>(field().levelStartTileX) + 10.5f;
        x += ((w - 0.5f) - x) * 0.5f;
        if (isAmiga()) {
            gap = (2 * h - static_cast<float>(n)) / static_cast<float>(n + 1);  // n + 1 equal gaps
            y = -gap;
        } else if (n == 4) {
            gap = 1;
            y = -0.5f;  // beside rows 0, 2, 4 and 6
        } else {
            gap = 0.6666666f;
            y = -0.16666667f;
        }
    }

    // Scenes made for tests may leave the panel's art out: the icons then still answer presses.
    const bool drawn = panelButtonTemplate && panelNumberTemplate;
    auto makeGlyph = [&](const objectTemplate& tmpl, vec3 at) -> sceneObject& {
        sceneObject& made = engine().instantiate(tmpl, gameCanvas);
        made.setPosition(at);
        auto* renderer = made.getComponent<spriteRenderer>();
        if (renderer) {
            renderer->tint = black;  // fades in with the play field
            panelSprites.push_back(renderer);
        }
        return made;
    };

    for (int type : panelElements) {
        if (drawn) {
            sceneObject& icon = makeGlyph(panelButtonTemplate, {x, y, 0});
            glyphOf<panelIcon>(icon, panelButtonTemplate)
                .setFrame(static_cast<panelIcon::panelIconType>(type), isAmiga());
        }
        if (type != panelIcon::level) {
            panelPositions.push_back({{x, y}, type});
        } else if (drawn) {
            // Tens, hundreds, units: the order the panel's sprite list keeps them in.
            const int digits[3] = {(levelNumber % 100) / 10, levelNumber / 100, levelNumber % 10};
            const float offsets[3] = {0, -0.33333334f, -0.33333334f + 0.6666667f};
            for (int i = 0; i < 3; ++i) {
                sceneObject& digit = makeGlyph(panelNumberTemplate, {x + offsets[i], y, 0});
                glyphOf<panelNumberScript>(digit, panelNumberTemplate).setNumber(digits[i], isAmiga());
            }
        }
        if (alternateLayout_)
            x += step;
        else
            y -= gap + 1;
    }
}

void game::matchLabelsToStyle(const sceneObject& ui) const {
    std::vector<textLabel*> labels;
    ui.getComponentsInChildren(labels, true);
    for (textLabel* label : labels) label->font = isAmiga() ? fontStyle::amiga : fontStyle::c64;
}

bool game::touchedPanelIcon(vec2 touchPos) {
    bool hit = false;
    // Every icon is tried, as the icons never overlap; the plate is not touchable.
    for (const panelData& icon : panelPositions) {
        const float dx = touchPos.x - icon.pos.x;
        const float dy = touchPos.y - icon.pos.y;
        if (dx > -0.5f && dx < 0.5f && dy > -0.5f && dy < 0.5f) {
            dealIconPress(icon.type);
            hit = true;
        }
    }
    return hit;
}

bool game::dealIconPress(int type) {
    if (optionsOverPause) return false;
    playFX(sfxNum::button);
    if (levelComplete_) return false;
    switch (type) {
        case panelIcon::pause:
            startPauseMenuPhase(inputPhase::started);
            break;
        case panelIcon::rewind: {
            // One step per press in the pause menu; otherwise rewinding until the press is released,
            // the first step at once: a tap let go within the same frame (quick on a touch screen)
            // still takes one.
            const rewindStart started = beginRewind(isPaused());
            if (started == rewindStart::noHistory) playFX(sfxNum::error);
            if (started == rewindStart::begun && field().rewinding) rewindHeld();
            break;
        }
        case panelIcon::restart:
            openPauseMenu("RESTART LEVEL?", pauseStates::restart);
            return true;
        case panelIcon::quit:
            openPauseMenu("QUIT LEVEL?", pauseStates::quit);
            return true;
        case panelIcon::hint:
            giveHint();
            break;
        case pauseOptionsEntry:
            openPauseOptions();
            break;
        default:
            break;
    }
    return false;
}

void game::openPauseMenu(const std::string& title, pauseStates state) {
    dropFirePress();
    pauseState = state;
    if (pauseMenu) {
        if (auto* question = pauseMenu->getComponentInChildren<textLabel>(true)) question->setText(title);
        matchLabelsToStyle(*pauseMenu);
        pauseMenu->setActive(true);
        selectSafeAnswer();
    }
    engine().time().setTimeScale(0);
}

// The dialog opens on No, its second button: a stray fire or Enter must not restart or quit.
void game::selectSafeAnswer() {
    uiSystem* ui = engine().services.ui;
    if (!ui) return;
    std::vector<button*> answers;
    pauseMenu->getComponentsInChildren(answers, true);
    if (answers.size() == 2) ui->setSelected(&answers[1]->object());
}

void game::closePauseMenu() {
    if (uiSystem* ui = engine().services.ui) ui->setSelected(nullptr);
    playFX(sfxNum::button);
    gameState = gameStates::running;
    pauseState = pauseStates::none;
    if (pauseMenu) pauseMenu->setActive(false);
    engine().time().setTimeScale(1);
}

void game::pauseNo() { closePauseMenu(); }

void game::pauseYes() {
    const pauseStates answered = pauseState;
    closePauseMenu();
    if (answered == pauseStates::restart)
        restartLevel();
    else if (answered == pauseStates::quit)
        doQuit = true;  // the next running frame returns to the front end
}

void game::restartLevel() {
    // Hidden until the running step shows it again, as at a level's first start: the old
    // level's pieces, destroyed only at the end of the next frame, must take no step in the
    // level built during that frame (a character would walk into pieces not yet set up).
    gameCanvas->setActive(false);
    destroyLevel();
    gameState = gameStates::creatingMap;
}

}  // namespace kw
